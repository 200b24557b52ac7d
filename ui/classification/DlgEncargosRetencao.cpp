// The withholding part of the charges dialog: the kind rules, the fields
// and the list operations of the withholdings grid.
#include <cstring>

#include "framework/CurrencyOperadores.h"
#include "ui/classification/CamposRetencao.h"
#include "ui/classification/CodigoLembrado.h"
#include "ui/classification/DlgEncargos.h"
#include "ui/titles/MensagensTitulos.h"
#include "win32/MessageBox.h"

namespace {

constexpr char TITULO_PRODUTO[] = "Sarvo Financeiro";
constexpr char TEXTO_RETENCAO_RECUSADA[] = "Esta retenção não pode ser registrada junto com as retenções já informadas.";
constexpr char TEXTO_IR_RECUSADO[] = "A nota fiscal já tem uma retenção de imposto de renda.";

// Compares the raw 64-bit amounts and leaves a field that already shows the value untouched.
void MostraSeDiferente(CQVEditValor& campo, CY valor)
{
  if (campo.GetValor().int64 != valor.int64) campo.SetValor(valor);
}

// Zero amounts pass, and so does a percentage of exactly 100; 100.01 or any negative amount is
// refused.
bool ValoresAceitos(CY base, CY percentual, CY valor, CY dependentes)
{
  const bool negativo = base.int64 < 0 || percentual.int64 < 0 || valor.int64 < 0 || dependentes.int64 < 0;
  return !negativo && percentual <= 100.0;
}

bool Confirma(HWND dono, const char* texto, UINT icone)
{
  return MessageBoxA(dono, texto, TITULO_PRODUTO, MB_YESNO | icone) == IDYES;
}

}  // namespace

// The combo index is cast straight to the enum, so the order of the list has to match
// ItemTipoRetencao. No selection gives -1 and therefore an empty result.
std::optional<ItemTipoRetencao> CDlgEncargos::ItemSelecionado() const
{
  const int selecionado = m_tipoRetencao.GetCurSel();
  if (selecionado < 0 || selecionado >= QUANTIDADE_ITENS_TIPO) return std::nullopt;
  return static_cast<ItemTipoRetencao>(selecionado);
}

// Fills the fields from the chosen kind in layers, where a later step may replace what an earlier
// one set: defaults from the supplier first, then the matching rules, then the value and the
// accounting default.
void CDlgEncargos::OnKillfocusTipoRetencao()
{
  const auto item = ItemSelecionado();
  if (!item) return;
  const QVCFRT& fornecedor = m_contexto.regCFRT;
  const bool marcaHabilitada = Habilitado(IDC_CONTABILIZA_RETENCAO);

  const CY percentual = PercentualPadrao(*item, fornecedor);
  m_percentual.SetValor(percentual);
  // The remembered code is only a proposal. It is set before the rules are applied, so that a
  // rule's code replaces it.
  if (PropoeCodigoLembrado(*item, m_processo)) m_codigo.SetWindowText(LeCodigoLembrado());
  const CY base = BasePadrao(*item, fornecedor, m_contexto.cyValorBruto);
  m_base.SetValor(base);

  const AplicacaoRegras aplicacao = ::AplicaRegrasDoTipo(Contexto(), *item, marcaHabilitada);
  if (aplicacao.achou) m_codigo.SetWindowText(aplicacao.codigo);
  // An optional the rules leave empty keeps the current state of its control.
  if (aplicacao.contabiliza) Marca(IDC_CONTABILIZA_RETENCAO, *aplicacao.contabiliza);
  if (aplicacao.deducaoDependentes) m_dependentes.SetValor(*aplicacao.deducaoDependentes);

  // Computed from the default base and percentage set above; without a result the value field is
  // left alone.
  if (const auto valor = ValorNaEscolhaDoTipo(base, percentual)) MostraSeDiferente(m_valorRetencao, *valor);
  // Runs after the rules and can only tick the box, so this default wins over a rule that cleared
  // it.
  if (ContabilizaRetencaoPadrao(m_processo, *item, marcaHabilitada)) Marca(IDC_CONTABILIZA_RETENCAO, true);
}

void CDlgEncargos::OnKillfocusBaseOuPercentual()
{
  // Without a kind the value is computed as for any kind but "IRRF PF".
  const ItemTipoRetencao item = ItemSelecionado().value_or(ItemTipoRetencao::IrrfPJ);
  if (const auto valor = ValorAoSairDoCampo(item, m_base.GetValor(), m_percentual.GetValor()))
    MostraSeDiferente(m_valorRetencao, *valor);
}

void CDlgEncargos::OnKillfocusCodigo()
{
  const auto item = ItemSelecionado();
  if (!item) return;
  if (LembraCodigo(*item, m_processo)) {
    CString codigo;
    m_codigo.GetWindowText(codigo);
    GravaCodigoLembrado(codigo);
  }
  // For a natural person in process kind 2, leaving the code field opens the IRRF dialog, whose OK
  // fills base, percentage and value. The code has already been remembered by then, so cancelling
  // the dialog does not lose it.
  if (*item == ItemTipoRetencao::IrrfPF && PessoaFisicaNoProcesso2()) CalculaIRRFPessoaFisica();
}

// Empty means "do not store": either no kind is selected, which is silent, or an amount was
// refused, which has already been told to the user. Callers just stop.
std::optional<REG_ZR_RETENCAO> CDlgEncargos::MontaRetencao(LONG chave)
{
  const auto item = ItemSelecionado();
  if (!item) return std::nullopt;
  REG_ZR_RETENCAO retencao{};
  retencao.nSequencia = chave;
  retencao.nTipo = TipoDoItem(*item);
  CString codigo;
  m_codigo.GetWindowText(codigo);
  // The zeroed record keeps its last byte as terminator when the code is cut to fit.
  std::strncpy(retencao.szCodigo, codigo, sizeof retencao.szCodigo - 1);
  retencao.cyAliquota = m_percentual.GetValor();
  retencao.cyBase = m_base.GetValor();
  retencao.cyValor = m_valorRetencao.GetValor();
  retencao.cyDependentes = m_dependentes.GetValor();
  retencao.cContabiliza = Marcado(IDC_CONTABILIZA_RETENCAO) ? 'S' : 'N';
  if (!ValoresAceitos(retencao.cyBase, retencao.cyAliquota, retencao.cyValor, retencao.cyDependentes)) {
    MessageBoxA(m_hWnd, TEXTO_VALOR_INVALIDO, TITULO_PRODUTO, MB_OK | MB_ICONEXCLAMATION);
    m_tipoRetencao.SetFocus();
    return std::nullopt;
  }
  return retencao;
}

void CDlgEncargos::GravaRetencao(const REG_ZR_RETENCAO& retencao, int flag)
{
  // The grid judges the new row against those it holds. On refusal the fields keep their contents,
  // so the user can correct them, and the message depends on whether the row is an income tax
  // withholding.
  if (!m_gridRetencoes->ValidaRetencao(retencao)) {
    const bool ir = EhRetencaoIR(retencao.nTipo);
    MENSAGENS_TITULOS.Mostra(static_cast<WORD>(MensagemRetencaoRecusada(retencao.nTipo)),
                             ir ? TEXTO_IR_RECUSADO : TEXTO_RETENCAO_RECUSADA);
    m_tipoRetencao.SetFocus();
    return;
  }
  // The flag is 1 to add and 0 to alter. The record goes in before the fields are cleared, and
  // false keeps the grid's rows.
  m_gridRetencoes->AdicionaRetencao(retencao, flag);
  m_gridRetencoes->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_TUDO);
  LimpaRetencao(false);
  m_tipoRetencao.SetFocus();
}

void CDlgEncargos::OnBtAdicionarRetencao()
{
  const auto retencao = MontaRetencao(ProximaChave(m_gridRetencoes->Registros()));
  if (!retencao) return;
  // MontaRetencao returns a record only when a kind is selected, so the optional can be
  // dereferenced here.
  const ItemTipoRetencao item = *ItemSelecionado();
  // These questions belong to adding; altering a row goes straight to GravaRetencao. Any answer
  // but Yes abandons the addition with the fields intact.
  switch (PerguntaAoAdicionar(item, m_processo, m_contexto.regCFRT, m_valoresIR)) {
    case PerguntaRetencao::PessoaFisicaOuSimples:
      if (!Confirma(m_hWnd, TEXTO_PESSOA_FISICA_OU_SIMPLES, 0)) return;
      break;
    case PerguntaRetencao::SemDeducoes:
      if (!Confirma(m_hWnd, TEXTO_SEM_DEDUCOES, MB_ICONQUESTION)) return;
      break;
    case PerguntaRetencao::Nenhuma: break;
  }
  GravaRetencao(*retencao, 1);
}

// The altered row keeps the dependants deduction the field shows.
void CDlgEncargos::OnBtAlterarRetencao()
{
  // Reusing the held row's key makes this a change to that row and not a new one.
  if (const auto retencao = MontaRetencao(m_retencaoAtual.nSequencia)) GravaRetencao(*retencao, 0);
}

void CDlgEncargos::OnBtRemoverRetencao() { m_gridRetencoes->RemoveRetencao(m_retencaoAtual); }

void CDlgEncargos::LimpaRetencao(bool limpaGrade)
{
  if (limpaGrade) m_gridRetencoes->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA);
  m_tipoRetencao.SetCurSel(-1);
  m_codigo.SetWindowText("");
  for (CQVEditValor* campo : {&m_percentual, &m_base, &m_valorRetencao, &m_dependentes}) campo->SetValor(CY{});
  Marca(IDC_CONTABILIZA_RETENCAO, false);
  // Key 0 marks that no withholding is held, which disables alter and remove.
  m_retencaoAtual = {};
}

void CDlgEncargos::SetDadosRetencao(REG_ZR_RETENCAO retencao)
{
  ItemTipoRetencao item{};
  if (ItemDoTipo(retencao.nTipo, item)) m_tipoRetencao.SetCurSel(static_cast<int>(item));
  // The code may fill its array without a terminator, so its length is bounded by the array size.
  m_codigo.SetWindowText(
      CString(retencao.szCodigo, static_cast<int>(strnlen(retencao.szCodigo, sizeof retencao.szCodigo))));
  m_percentual.SetValor(retencao.cyAliquota);
  m_base.SetValor(retencao.cyBase);
  m_valorRetencao.SetValor(retencao.cyValor);
  Marca(IDC_CONTABILIZA_RETENCAO, retencao.cContabiliza == 'S');
  m_dependentes.SetValor(retencao.cyDependentes);
  // Kept whole, as alter needs its key, remove passes the record to the grid and Habilitado tests
  // its accounting flag.
  m_retencaoAtual = retencao;
}
