/*
 * Builds a bank report in two parts from one set of unreconciled treasury entries. SaldosBancarios
 * loads and sorts the entries, reads the account list, prints a summary line per bank and then the
 * entries bank by bank. The parts share m_lancamentos and m_bancos: the summary fills m_bancos, so
 * it must run before ImprimePendencias. m_historicos runs parallel to m_lancamentos, which must
 * keep its order once sorted.
 */
#include "reportserver/treasury/CRelRMB.h"

#include <algorithm>
#include <array>
#include <memory>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "davrelio/CConexaoBanco.h"
#include "davrelio/CConexaoPlano.h"
#include "framework/CInterfacePtr.h"
#include "framework/CriaInstanciaServidor.h"
#include "framework/CurrencyOperadores.h"
#include "framework/DataHoraAtual.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "framework/Historico.h"
#include "reportserver/core/OrdenaVetor.h"
#include "servers/ArgumentosServidor.h"
#include "servers/store/TextoCampo.h"

namespace {

constexpr BYTE LINHA_SEPARADORA = 100;
constexpr WORD LARGURA = 128;
constexpr char MARCA_TITULO = '\xFE';
constexpr char DATA_DISPONIBILIDADE = 'D';
constexpr char NAO_CONCILIADOS = 'N';
// The plan's selection of the bank accounts.
constexpr LONG SELECAO_BANCOS = 2;
constexpr char16_t TIPOS_BANCOS[] = u"A";
// The most of an entry's complement a history takes.
constexpr int TAMANHO_COMPLEMENTO = 511;

constexpr std::array<const char*, 8> TITULOS = {"BANCO",           "TIPO",        "TAXA",
                                                "LIMITE",          "VENCIMENTO LIMITE", "SALDO BANCO",
                                                "TOT. NÃO CONCILIADO", "SALDO DISPONÍVEL"};

// The items are a separate allocation reached through the block, so they are freed first; freeing
// the block first would lose the pointer to them.
struct LiberaListaContas {
  void operator()(BLOCO_LISTA<LONG>* bloco) const
  {
    CoTaskMemFree(bloco->itens.Solta());
    CoTaskMemFree(bloco);
  }
};

CString Data(WORD data)
{
  char texto[16] = {};
  DataParaString(data, texto, FALSE);
  return texto;
}

// Both dates are widened to int before subtracting, so the difference of two WORD values cannot
// overflow: 10 against 12 gives -2, which sorts the earlier date first.
int ComparaDisponibilidade(void*, const void* primeiro, const void* segundo)
{
  return static_cast<int>(static_cast<const tagREG_TESOURARIAPS*>(primeiro)->dataDisponibilidade) -
         static_cast<int>(static_cast<const tagREG_TESOURARIAPS*>(segundo)->dataDisponibilidade);
}

// Either side counts, so a transfer between two banks belongs to both of them.
bool MoveConta(const tagREG_TESOURARIAPS& lancamento, WORD conta)
{
  return lancamento.contaEntrada == conta || lancamento.contaSaida == conta;
}

// "0126-000042": the entry date's month and year without the slash, and
// the entry's number.
CString Identificacao(const tagREG_TESOURARIAPS& lancamento)
{
  char mesAno[16] = {};
  MesAnoParaString(DataParaMesAno(lancamento.dataLancamento), mesAno, FALSE);
  CString texto;
  texto.Format("%s-%06d", mesAno, lancamento.numero);
  texto.Replace("/", "");
  return texto;
}

}  // namespace

// An entry of 150 from account 5 to account 7 gives -150 for 5 and 150 for 7. The account must be
// one of the two sides: for any other the plain amount comes back, so callers test MoveConta
// first.
CY CRelRMB::ValorNaConta(const tagREG_TESOURARIAPS& lancamento, WORD conta)
{
  const CY valor = lancamento.valor;  // a copy: a field of a packed record
  return lancamento.contaSaida == conta ? valor * -1.0 : valor;
}

HRESULT CRelRMB::SaldosBancarios(REG_VEDROLPS pedido)
{
  m_regVEDROLPS = pedido;
  // Has to outlive the printing, because the treasury interface used by ImprimePendencias comes
  // from it.
  CRecPagTes recPagTes;
  recPagTes.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao);
  // Tests against S_OK and not with FAILED: SALDOS_SEM_PENDENCIAS is a success code and would
  // otherwise let the run go on to build a report without entries.
  if (const HRESULT hr = LeLancamentos(recPagTes); hr != S_OK)
    return hr;

  // Each step's failure ends the report before anything is written.
  if (const HRESULT hr = InicializaMontaRelatorio("RMB"); FAILED(hr))
    return hr;
  std::vector<LONG> contas;
  if (const HRESULT hr = LeContas(contas); FAILED(hr))
    return hr;
  CInterfacePtr<IQVSaldoBancario, IID_IQVSaldoBancario> saldos;
  HRESULT hr = saldos.CreateInstance(CLSID_QVSaldoBancario, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
  if (SUCCEEDED(hr)) {
    const BstrPtr empresa(NovoBstr(m_strEmpresa.Texto()));
    hr = saldos->Inicializa(empresa.get(), m_wUsuario, m_lSessao);
  }
  if (SUCCEEDED(hr))
    hr = ImprimeResumo(contas, *saldos.GetInterfacePtr());
  if (SUCCEEDED(hr))
    hr = ImprimePendencias(recPagTes.GetTesouraria());
  if (SUCCEEDED(hr))
    hr = GeraRelatorioMontado();
  // Reached on success and on failure of the server and printing steps alike, which is why they
  // are chained through hr instead of returning at once.
  Finaliza();
  // Folds other success codes into S_OK, so a caller cannot mistake one for SALDOS_SEM_PENDENCIAS.
  return FAILED(hr) ? hr : S_OK;
}

// Copies the entries into m_lancamentos and sorts them there. A query result that is a success
// code other than S_OK becomes E_FAIL, since the caller would pass it on as a success.
HRESULT CRelRMB::LeLancamentos(CRecPagTes& recPagTes)
{
  REG_SELECAO_LANCAMENTOS selecao{};
  selecao.filtro.dataInicial = m_regVEDROLPS.iDataInicial;
  selecao.filtro.dataFinal = m_regVEDROLPS.iDataFinal;
  selecao.filtro.tipoData = DATA_DISPONIBILIDADE;
  selecao.filtro.conciliacao = NAO_CONCILIADOS;
  // A failed query is a failure, not a period without entries.
  if (const HRESULT hr = recPagTes.SetLancamentos(selecao); hr != S_OK)
    return FAILED(hr) ? hr : E_FAIL;
  const LONG quantidade = recPagTes.GetQuantidadeLancamentos();
  if (quantidade == 0)
    return SALDOS_SEM_PENDENCIAS;
  m_lancamentos.reserve(static_cast<std::size_t>(quantidade));
  for (LONG i = 0; i < quantidade; ++i)
    m_lancamentos.push_back(recPagTes.GetLancamento(i));
  // Comes after the copy loop; from here on the report works from its own entries.
  recPagTes.RemoveLancamentos();
  OrdenaVetor(nullptr, m_lancamentos.data(), m_lancamentos.size(), sizeof(tagREG_TESOURARIAPS),
              ComparaDisponibilidade);
  // One empty slot per entry, reached by the same index as the sorted m_lancamentos. Sorting again
  // after this point would attach histories to the wrong entries.
  m_historicos.assign(m_lancamentos.size(), std::nullopt);
  return S_OK;
}

HRESULT CRelRMB::LeContas(std::vector<LONG>& contas) const
{
  CConexaoPlano plano;
  if (const HRESULT hr = plano.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao, 'C', '0', '0'); FAILED(hr))
    return hr;
  BLOCO_LISTA<LONG>* bloco = nullptr;
  const BstrPtr tipos(SysAllocString(TIPOS_BANCOS));
  const HRESULT hr = plano.GetInterface()->BuscaListaContas(SELECAO_BANCOS, tipos.get(), &bloco);
  // Takes the block over before the result is tested, so it is freed on the failure path too.
  const std::unique_ptr<BLOCO_LISTA<LONG>, LiberaListaContas> lista(bloco);
  if (FAILED(hr))
    return hr;
  // A missing list or missing items is not an error: contas stays empty, and the summary then has
  // its titles and no bank lines.
  const LONG* const numeros = lista ? lista->itens.Resolve() : nullptr;
  if (numeros != nullptr)
    contas.assign(numeros, numeros + lista->quantidade);
  return S_OK;
}

// Goes through day, month and year text to turn the clock's time into the WORD date form, which
// drops the time of day.
WORD CRelRMB::Hoje() { return StringParaData(GetCurrentTime_CTime().Format("%d/%m/%y")); }

// Reads each account's record and statement balance, adds the entries that move it and prints the
// line. The first failing read ends the loop and leaves the remaining accounts unprinted.
HRESULT CRelRMB::ImprimeResumo(const std::vector<LONG>& contas, IQVSaldoBancario& saldos)
{
  CConexaoBanco bancos;
  if (const HRESULT hr = bancos.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao, "C"); FAILED(hr))
    return hr;
  ImprimeTitulos();
  const WORD hoje = Hoje();
  for (const LONG numero : contas) {
    const WORD conta = static_cast<WORD>(numero);
    _REG_BANCO_ps banco{};
    if (const HRESULT hr = bancos.Le(conta, &banco); FAILED(hr))
      return hr;
    if (const HRESULT hr = saldos.BuscaSaldoExtrato(0, conta, hoje, nullptr, &banco); FAILED(hr))
      return hr;
    // Stores the account number in the record that is kept, because ImprimePendencias reads it
    // back from this field to match entries and the selection.
    banco.data238 = conta;
    const CY saldo = banco.saldo;
    CY disponivel = saldo;
    // A balance of 1000 with an entry of 200 coming in and one of 50 going out gives 1150
    // available.
    for (const tagREG_TESOURARIAPS& lancamento : m_lancamentos)
      if (MoveConta(lancamento, conta))
        disponivel += ValorNaConta(lancamento, conta);
    m_bancos.push_back(banco);
    ImprimeLinhaResumo(banco, disponivel);
  }
  m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
  return S_OK;
}

void CRelRMB::ImprimeTitulos()
{
  // Cells are chosen by position, so the order of TITULOS must match the case numbers in
  // ImprimeLinhaResumo.
  AdicionaLinhaDeTextos([](WORD posicao, WORD) -> std::optional<CelulaTexto> {
    if (posicao >= TITULOS.size())
      return std::nullopt;
    return CelulaTexto{CString(MARCA_TITULO) + TITULOS[posicao], LARGURA};
  });
}

void CRelRMB::ImprimeLinhaResumo(const _REG_BANCO_ps& banco, CY disponivel)
{
  const CY saldo = banco.saldo;
  AdicionaLinhaDeTextos([&](WORD posicao, WORD) -> std::optional<CelulaTexto> {
    switch (posicao) {
      case 0:
        return CelulaTexto{CString(TextoDoCampo(banco.descricao)), LARGURA};
      case 1:
        return CelulaTexto{CString(TextoDoCampo(banco.tipo)), LARGURA};
      case 2:
        return CelulaTexto{FormataValor(banco.taxa) + "%", LARGURA};
      case 3:
        return CelulaTexto{FormataValor(banco.valor8), LARGURA};
      case 4:
        return CelulaTexto{Data(banco.vencimentoLimite), LARGURA};
      case 5:
        return CelulaTexto{FormataValor(banco.saldo), LARGURA};
      case 6:
        // The unreconciled total is not passed in but recovered as a difference: 1150 available
        // less 1000 in the bank gives 150.
        return CelulaTexto{FormataValor(disponivel - saldo), LARGURA};
      case 7:
        return CelulaTexto{FormataValor(disponivel), LARGURA};
      default:
        return std::nullopt;
    }
  });
}

// Goes through the banks in summary order and, for each, through all the entries. A bank gets its
// name line at its first matching entry, so one without entries prints nothing.
HRESULT CRelRMB::ImprimePendencias(IQVZR_Tesouraria* tesouraria)
{
  CString selecao(m_regVEDROLPS.bsContas.Resolve());
  if (!selecao.IsEmpty()) {
    // Turns the account list into one searchable text: "5\n12\n" becomes "|5|12|". The bar in
    // front lets the first account match, and looking for "|5|" with both bars keeps account 5
    // from matching 15 or 55.
    selecao.Replace("\n", "|");
    selecao = "|" + selecao;
  }
  for (std::size_t i = 0; i < m_bancos.size(); ++i) {
    const _REG_BANCO_ps& banco = m_bancos[i];
    const WORD conta = banco.data238;
    CString chave;
    chave.Format("|%d|", conta);
    if (!selecao.IsEmpty() && selecao.Find(chave) < 0)
      continue;
    // Starts again from the statement balance and adds the same entries as the summary did, so the
    // bank's last line ends on its available balance.
    CY saldo = banco.saldo;
    bool cabecalho = false;
    for (std::size_t j = 0; j < m_lancamentos.size(); ++j) {
      const tagREG_TESOURARIAPS& lancamento = m_lancamentos[j];
      if (!MoveConta(lancamento, conta))
        continue;
      const CY valor = ValorNaConta(lancamento, conta);
      saldo += valor;
      if (!cabecalho) {
        if (i > 0)
          m_pMontaRelatorio->AdicionaLinhaEspecial(LINHA_SEPARADORA);
        m_pMontaRelatorio->AdicionaLinha(CString(TextoDoCampo(banco.descricao)));
        cabecalho = true;
      }
      if (const HRESULT hr = ImprimeLancamento(j, valor, saldo, tesouraria); FAILED(hr))
        return hr;
    }
  }
  return S_OK;
}

// Cells here are chosen by field number, not by position as in the summary. The callback can
// return nothing but a cell, so a failing history is noted in falha and returned after the line
// has been added with that cell blank.
HRESULT CRelRMB::ImprimeLancamento(std::size_t indice, CY valor, CY saldo, IQVZR_Tesouraria* tesouraria)
{
  const tagREG_TESOURARIAPS& lancamento = m_lancamentos[indice];
  CString historico;
  HRESULT falha = S_OK;
  AdicionaLinhaDeTextos([&](WORD, WORD campo) -> std::optional<CelulaTexto> {
    switch (campo) {
      case 101:
        return CelulaTexto{Identificacao(lancamento), LARGURA};
      case 102:
        return CelulaTexto{CString(TextoDoCampo(lancamento.numeroDocumento)), LARGURA};
      case 103:
        return CelulaTexto{Data(lancamento.dataLancamento), LARGURA};
      case 104:
        return CelulaTexto{Data(lancamento.dataVencimento), LARGURA};
      case 105:
        return CelulaTexto{Data(lancamento.dataDisponibilidade), LARGURA};
      case 106:
        if (const HRESULT hr = Historico(indice, tesouraria, historico); FAILED(hr))
          falha = hr;
        return CelulaTexto{historico, LARGURA};
      case 107:
        return CelulaTexto{FormataValor(valor), LARGURA};
      case 108:
        return CelulaTexto{FormataValor(saldo), LARGURA};
      default:
        return std::nullopt;
    }
  });
  return falha;
}

// Builds the text on the first request and keeps it. A failure stores nothing and leaves texto as
// it was, so a later call would try again.
HRESULT CRelRMB::Historico(std::size_t indice, IQVZR_Tesouraria* tesouraria, CString& texto)
{
  std::optional<CString>& guardado = m_historicos[indice];
  if (!guardado) {
    CString montado;
    if (const HRESULT hr = ExpandeHistorico(m_lancamentos[indice], tesouraria, montado); FAILED(hr))
      return hr;
    guardado = std::move(montado);
  }
  texto = *guardado;
  return S_OK;
}

// Merges the entry's complement into the text model of its history code. Failing to read the model
// is an error; failing to read the complement is not, and the history is then built with an empty
// one.
HRESULT CRelRMB::ExpandeHistorico(const tagREG_TESOURARIAPS& lancamento, IQVZR_Tesouraria* tesouraria,
                                  CString& texto)
{
  REG_HISTORICO registro{};
  if (const HRESULT hr = LeDadosHistorico(lancamento.historico, &registro); FAILED(hr))
    return hr;
  CString complemento;
  if (tesouraria != nullptr && lancamento.numero > 0) {
    tagREG_TESOURARIAPS lido{};
    BSTR bruto = nullptr;
    const HRESULT hr =
        tesouraria->BuscaLancamento(lancamento.numero, DataParaMesAno(lancamento.dataLancamento), &lido, &bruto);
    // Owns the returned string before the result is looked at, so it is released whatever the call
    // gave.
    const BstrPtr lidoTexto(bruto);
    if (hr == S_OK) {
      complemento = CString(lidoTexto.get());
      complemento.Replace("\r", "");
      // Cut after the carriage returns are gone, so they do not use up part of the 511 characters.
      complemento = complemento.Left(TAMANHO_COMPLEMENTO);
    }
  }
  const std::string modelo(TextoDoCampo(registro.modelo));
  texto = MontaHistorico(modelo.c_str(), complemento, nullptr, nullptr, nullptr, nullptr);
  // Line feeds are removed from the finished text, which covers those of the model and of the
  // complement: "a\r\nb" in a complement ends up as "ab".
  texto.Replace("\n", "");
  return S_OK;
}
