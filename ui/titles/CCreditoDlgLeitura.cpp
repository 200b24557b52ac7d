// The credit query's reads from the receivables/payables server: the
// customer's credits of the period and, after each, a row per settlement
// that used it. A failed read is reported and the list goes on with what
// was read.
#include <cstring>

#include "com/MemoriaTarefa.h"
#include "framework/CodigoMensal.h"
#include "pelmora/QVTrataErro.h"
#include "ui/titles/CCreditoDlg.h"
#include "win32/LeituraDoPedido.h"

namespace {

constexpr char COMPILADO[] = __DATE__ " " __TIME__;

}  // namespace

// Reads in two steps: the first call gives the number of credits and a block of pointers to them,
// and the second takes that block back to fill an array of that size. If either call fails the
// list comes back empty; a failure while reading uses is handled in AcrescentaUsos and does not
// stop the loop.
std::vector<REG_CREDITO_PS> CCreditoDlg::LeCreditos(LONG cliente, WORD dataInicial, WORD dataFinal)
{
  REG_FILTRO_CREDITOS filtro{};
  filtro.dataInicial = dataInicial;
  filtro.dataFinal = dataFinal;
  filtro.pessoa = cliente;
  const LeituraDoPedido instantaneo;  // the credits and their uses as of one moment
  REG_QUANTIDADE_CREDITOS resposta{};
  const HRESULT contou = m_recPag->BuscaQuantidadeCreditos(filtro, &resposta);
  // Taken over before the result is tested, so that the block is freed on every return below, the
  // failed one included.
  const MemoriaTarefaPtr<REG_PONTEIRO_PS> ponteiros(resposta.ponteiros.Solta());
  std::vector<REG_CREDITO_PS> linhas;
  if (FAILED(contou)) {
    QVTrataErro2(contou, 0, 0, m_empresa, FONTE, __LINE__, COMPILADO);
    return linhas;
  }
  // Must come before the conversion to size_t: a count of -1 would turn into an enormous vector
  // size.
  if (resposta.quantidade <= 0) return linhas;

  std::vector<REG_CREDITO_PS> creditos(static_cast<std::size_t>(resposta.quantidade));
  if (const HRESULT lido = m_recPag->BuscaCreditos(resposta.quantidade, ponteiros.get(), creditos.data(),
                                                   MODO_CREDITOS_CONSULTA);
      FAILED(lido)) {
    QVTrataErro2(lido, 0, 0, m_empresa, FONTE, __LINE__, COMPILADO);
    return linhas;
  }
  for (const REG_CREDITO_PS& credito : creditos) AcrescentaUsos(credito, linhas);
  return linhas;
}

void CCreditoDlg::AcrescentaUsos(const REG_CREDITO_PS& credito, std::vector<REG_CREDITO_PS>& linhas)
{
  BLOCO_LISTA<REG_USO_CREDITO>* bloco = nullptr;
  const HRESULT lido = m_recPag->BuscaBaixasCredito(credito.chave, &bloco);
  std::vector<REG_USO_CREDITO> usos;
  if (bloco != nullptr) {
    // The items and the block that carries them are separate allocations. The items are detached
    // first, since their pointer lies inside the block freed below, and they are copied only when
    // the call succeeded.
    const MemoriaTarefaPtr<REG_USO_CREDITO> itens(bloco->itens.Solta());
    if (itens != nullptr && SUCCEEDED(lido)) usos.assign(itens.get(), itens.get() + bloco->quantidade);
    CoTaskMemFree(bloco);
  }
  if (FAILED(lido)) QVTrataErro2(lido, 0, 0, m_empresa, FONTE, __LINE__, COMPILADO);
  // Added even when the uses could not be read, and before them, so each credit stands above its
  // own uses.
  linhas.push_back(credito);

  for (const REG_USO_CREDITO& uso : usos) {
    // A row whose settlement or title could not be read keeps those fields zero.
    tagREG_BAIXAPS baixa{};
    const HRESULT baixaLida = m_recPag->BuscaBaixa(uso.mesAno, uso.numeroBaixa, &baixa);
    // Released before the failure branch can overwrite the record and lose the pointer.
    baixa.texto.Libera();
    tagREG_RECPAGPS titulo{};
    if (FAILED(baixaLida)) {
      QVTrataErro2(baixaLida, 0, 0, m_empresa, FONTE, __LINE__, COMPILADO);
      baixa = tagREG_BAIXAPS{};
    } else {
      BSTR complemento = nullptr;
      const HRESULT tituloLido = m_recPag->BuscaTitulo(baixa.numeroTitulo, baixa.mesAno, &titulo, &complemento);
      SysFreeString(complemento);
      if (FAILED(tituloLido)) {
        QVTrataErro2(tituloLido, 0, 0, m_empresa, FONTE, __LINE__, COMPILADO);
        titulo = tagREG_RECPAGPS{};
      }
    }

    // A use starts as a copy of its credit and keeps the fields not replaced here; the flag set at
    // the end marks it as a use.
    REG_CREDITO_PS linha = credito;
    linha.data = baixa.dataBaixa;
    linha.valor.int64 = uso.valorUsado.int64;
    linha.codigoMensal = static_cast<LONG>(MontaCodigoMensal(baixa.mesAno, static_cast<DWORD>(baixa.numeroTitulo)));
    std::memset(linha.documento, 0, sizeof linha.documento);
    // At most one character less than the field is copied, so the zero fill above leaves a
    // terminator in place.
    std::memcpy(linha.documento, titulo.numeroTitulo, strnlen(titulo.numeroTitulo, sizeof linha.documento - 1));
    linha.flags |= CREDITO_USO;
    linhas.push_back(linha);
  }
}
