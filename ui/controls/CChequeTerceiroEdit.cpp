/*
 * Lets the user pick received cheques in a dialog and turns the pick into the field's amount.
 * OnConsulta reads the open cheques through LeChequesAbertos, hands them to the dialog with the
 * earlier marks, copies the new marks into m_marcados and passes their sum to SetValor. Each
 * cheque carries notes that must be freed explicitly, so every array here has one owner and is
 * copied before its source is released. Inicializa must run first, since without the server the
 * list stays empty.
 */
#include "ui/controls/CChequeTerceiroEdit.h"

#include <algorithm>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

#include "com/BstrPtr.h"
#include "data/BlocosServidor.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/CriaInstanciaServidor.h"
#include "framework/CurrencyOperadores.h"
#include "pelmora/QVTrataErro.h"
#include "ui/treasury/DlgChequeTerceiro.h"

namespace {

constexpr DWORD SEVERIDADE = 201;
// The situations of the cheques offered, as the filter lists them.
constexpr BYTE SITUACOES_ABERTAS[] = {1, 2};

// Orders by situation, then due date, then value, so a cheque in situation 1 precedes one in
// situation 2 even when it falls due later.
bool AntesNaLista(const tagREG_CHEQUE_3PS& a, const tagREG_CHEQUE_3PS& b)
{
  return std::tie(a.situacao, a.vencimento, a.valor.int64) < std::tie(b.situacao, b.vencimento, b.valor.int64);
}

// An array handed over with its own notes, freed whole.
class ChequesEntregues {
public:
  explicit ChequesEntregues(const CDlgChequeTerceiro& dlg) { dlg.GetChequesMarcados(m_quantidade, m_cheques); }
  // The notes go first, because they are reached through the array that delete[] then destroys.
  // Copying is disabled since two owners would free both twice.
  ~ChequesEntregues()
  {
    for (tagREG_CHEQUE_3PS& cheque : Itens()) cheque.observacoes.Libera();
    delete[] m_cheques;
  }
  ChequesEntregues(const ChequesEntregues&) = delete;
  ChequesEntregues& operator=(const ChequesEntregues&) = delete;

  std::span<tagREG_CHEQUE_3PS> Itens() const
  {
    return m_cheques == nullptr ? std::span<tagREG_CHEQUE_3PS>() : std::span(m_cheques, m_quantidade);
  }

private:
  WORD m_quantidade = 0;
  tagREG_CHEQUE_3PS* m_cheques = nullptr;
};

}  // namespace

bool CChequeTerceiroEdit::Inicializa(const char* empresa, WORD usuario, LONG sessao)
{
  if (m_hWnd != nullptr) LimitText(MAXIMO_CARACTERES);
  SetValor(WORD{0});
  if (const HRESULT criado =
          m_tesouraria.CreateInstance(CLSID_QVZR_Tesouraria, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
      FAILED(criado)) {
    // Uses the parameter instead of Relata, which asks GetEmpresa, because the base receives the
    // company only at the end. A server failure does not change the returned result.
    QVTrataErro2(criado, ERRO_CRIACAO, SEVERIDADE, empresa, FONTE, __LINE__, __DATE__ " " __TIME__);
  } else {
    const BstrPtr bstrEmpresa(ConverteParaBSTR(empresa));
    if (const HRESULT iniciado = m_tesouraria->Inicializa(bstrEmpresa.get(), usuario, sessao); FAILED(iniciado))
      QVTrataErro2(iniciado, ERRO_INICIALIZACAO, SEVERIDADE, empresa, FONTE, __LINE__, __DATE__ " " __TIME__);
  }
  return CValorConsultaEdit::Inicializa(empresa, usuario, sessao);
}

void CChequeTerceiroEdit::SetValor(CY valor)
{
  if (valor.int64 == 0) {
    m_marcados.Esvazia();
    m_valorMarcado = CY{};
  }
  CValorConsultaEdit::SetValor(valor);
}

void CChequeTerceiroEdit::GetChequesMarcados(WORD& quantidade, tagREG_CHEQUE_3PS*& cheques) const
{
  m_marcados.Entrega(quantidade, cheques);
}

void CChequeTerceiroEdit::Relata(HRESULT resultado, DWORD erro, int linha) const
{
  QVTrataErro2(resultado, erro, SEVERIDADE, GetEmpresa(), FONTE, linha, __DATE__ " " __TIME__);
}

void CChequeTerceiroEdit::LeChequesAbertos(ListaChequesTerceiro& cheques) const
{
  cheques.Esvazia();
  if (m_tesouraria == nullptr) return;
  REG_FILTRO_CHEQUES filtro{};
  std::copy(std::begin(SITUACOES_ABERTAS), std::end(SITUACOES_ABERTAS), filtro.situacoes);
  BLOCO_LISTA<tagREG_CHEQUE_3PS>* resposta = nullptr;
  const HRESULT lido = m_tesouraria->BuscaChequeTerceiro(filtro, &resposta);
  const BlocoListaPtr<tagREG_CHEQUE_3PS> bloco(resposta);
  // Taken before the result is tested, so the loop at the end frees the server's notes after a
  // failure too. The sorted vector holds plain copies that share those notes, so they may be
  // released only once Copia has made the list's own.
  const std::span<tagREG_CHEQUE_3PS> doServidor = ItensDoBloco(bloco.get());
  if (FAILED(lido)) {
    Relata(lido, ERRO_CHEQUES, __LINE__);
  } else {
    std::vector<tagREG_CHEQUE_3PS> ordenados(doServidor.begin(), doServidor.end());
    std::stable_sort(ordenados.begin(), ordenados.end(), AntesNaLista);
    cheques.Copia(ordenados.size(), ordenados.data());
  }
  for (tagREG_CHEQUE_3PS& cheque : doServidor) cheque.observacoes.Libera();
}

void CChequeTerceiroEdit::OnConsulta(CConsulta*)
{
  ListaChequesTerceiro abertos;
  LeChequesAbertos(abertos);
  // With nothing open, or after a failed read, no dialog appears and the earlier marks and value
  // stay.
  if (abertos.Vazia()) return;

  CDlgChequeTerceiro dlg;
  dlg.Inicializa(GetEmpresa(), GetUsuario(), GetSessao(), 1);
  dlg.SetModoCT(CDlgChequeTerceiro::MODO_SELECAO);
  dlg.SetChequesTerceiro(static_cast<WORD>(abertos.Tamanho()), abertos.Dados());
  dlg.SetChequesMarcados(static_cast<WORD>(m_marcados.Tamanho()), m_marcados.Dados());
  REG_INFO_CHEQUE_TERCEIRO informacao{};
  informacao.valorPagar = m_valorMarcado;
  dlg.SetInformacaoAdicional(informacao);
  if (dlg.DoModal() != IDOK) return;

  const ChequesEntregues escolhidos(dlg);
  const std::span<tagREG_CHEQUE_3PS> itens = escolhidos.Itens();
  m_marcados.Copia(itens.size(), itens.data());
  // Cheques of 100.00 and 250.50 add up to 350.50. With no cheque marked the total is 0, and
  // SetValor then also forgets the amount to pay.
  CY total{};
  for (const tagREG_CHEQUE_3PS& cheque : itens) total += cheque.valor;
  SetValor(total);
}
