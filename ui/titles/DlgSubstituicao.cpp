/*
 * Shares an amount to be replaced among new titles and accepts the group only when they add up to
 * it. The host calls Inicializa and SetDadosGeral before DoModal. OnAdicionar checks the fields
 * and then either generates all instalments (MontaParcelas) or rewrites the selected one
 * (AlteraLinha); both end in PreencheLista, which works out the variation that OnOK wants at zero.
 * When the host supplies the values, MontaAutomatico builds the titles and accepts them at once.
 * m_titulos, m_complementos and m_contasTitulos run in parallel by index. A second small dialog
 * asks for a group number.
 */
#include "ui/titles/DlgSubstituicao.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "com/BstrPtr.h"
#include "servers/interfaces/QVCFRT.h"
#include "framework/Arredondamento.h"
#include "framework/CInterfacePtr.h"
#include "framework/CalculaVencimento.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/CopiaLimitada.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "framework/Juros.h"
#include "framework/ui/Ajuda.h"
#include "ferulon/InicializaFerulon.h"
#include "mfc/CCmdUI.h"
#include "mfc/CDataExchange.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "ui/titles/IntervaloDatas.h"
#include "ui/titles/MensagensTitulos.h"
#include "ui/titles/NumeroDocumentoSubstituicao.h"
#include "win32/CodePage.h"

namespace {

// Decimals of a title's value, both when instalments are rounded and when the list shows them.
constexpr int CASAS_VALOR = 2;
constexpr int MAXIMO_DESCRICAO = 256;
constexpr int MAXIMO_DOCUMENTO = 20;
constexpr UINT MAXIMO_PARCELAS = 999;
// Characters that a generated number may have before it is copied into the title's field; longer
// ones are cut.
constexpr std::size_t TAMANHO_NUMERO_AUTOMATICO = 22;
constexpr WORD DIAS_ENTRE_PARCELAS_AUTOMATICAS = 30;
constexpr int MODULO_GRADE = 4;
constexpr int TIPO_GRADE = 2;
constexpr int CADASTRO_TIPO_DOCUMENTO = 2;
constexpr DWORD CARACTERISTICA_CLIENTES = 68;
constexpr DWORD CARACTERISTICA_FORNECEDORES = 136;

// The master record's charges of kind 5 titles.
constexpr std::size_t MESTRE_TAXA_JUROS = 308;
constexpr std::size_t MESTRE_MULTA = 316;
constexpr std::size_t MESTRE_DESCONTO = 324;
constexpr std::size_t MESTRE_DIAS_MULTA = 566;
constexpr std::size_t MESTRE_DIAS_DESCONTO = 567;
constexpr std::size_t MESTRE_TIPO_JUROS = 587;

// The customer/supplier's 16 bytes the new titles carry, and its flag.
constexpr std::size_t CFRT_DADOS_TITULO = 2258;
constexpr std::size_t CFRT_USA_DADOS_TITULO = 2719;
// Where the bytes go in the title record. Source and destination are raw offsets, so a change to
// either record's layout must be followed here.
constexpr std::size_t TITULO_DADOS_CFRT = 236;
constexpr std::size_t TAMANHO_DADOS_CFRT = 16;
// Offset of the byte that AlteraLinha sets to 'S' in a title the user has edited by hand.
constexpr std::size_t TITULO_ALTERADO = 448;

struct Coluna {
  const char* titulo;
  int formato;
  int largura;
};
constexpr Coluna COLUNAS[] = {
    {"Número Docto.", LVCFMT_CENTER, 110},
    {"Emissão", LVCFMT_RIGHT, 70},
    {"Vencimento", LVCFMT_RIGHT, 80},
    {"Valor do Título", LVCFMT_CENTER, 110},
};

// Copied byte by byte because the offsets, 308 for one, are not multiples of eight, so a direct CY
// access could be misaligned.
CY LeCY(const REG_MESTRE_RECPAGPS& mestre, std::size_t posicao)
{
  CY valor{};
  std::memcpy(&valor, mestre.bytes + posicao, sizeof valor);
  return valor;
}

CString TextoData(WORD data)
{
  char texto[TAMANHO_TEXTO_DATA] = {};
  DataParaString(data, texto, FALSE);
  return CString(texto);
}

// Takes the length from the BSTR itself; null gives an empty text.
CString TextoDoBstr(BSTR texto)
{
  if (texto == nullptr) return CString();
  return CString(Utf16ParaCp1252(std::u16string_view(texto, SysStringLen(texto))).c_str());
}

// The customer/supplier's 16 bytes into the title, when its record says so.
void CopiaDadosCFRT(const QVCFRT& pessoa, tagREG_RECPAGPS& titulo, bool sempre)
{
  const auto* origem = reinterpret_cast<const BYTE*>(&pessoa);
  // The automatic build passes `sempre` and copies whatever the flag says; titles made from the
  // fields respect the flag.
  if (!sempre && origem[CFRT_USA_DADOS_TITULO] != 1) return;
  std::memcpy(reinterpret_cast<BYTE*>(&titulo) + TITULO_DADOS_CFRT, origem + CFRT_DADOS_TITULO, TAMANHO_DADOS_CFRT);
}

// Interest, fine and discount of the module's master record.
void AplicaEncargos(tagREG_RECPAGPS& titulo, const REG_MESTRE_RECPAGPS& mestre)
{
  const CY taxa = LeCY(mestre, MESTRE_TAXA_JUROS);
  const CY multa = LeCY(mestre, MESTRE_MULTA);
  const CY desconto = LeCY(mestre, MESTRE_DESCONTO);
  const BYTE diasDesconto = mestre.bytes[MESTRE_DIAS_DESCONTO];
  const BYTE diasMulta = mestre.bytes[MESTRE_DIAS_MULTA];
  // The percentages are stored as raw currency integers, in ten-thousandths: 2% is 20000.
  titulo.percJuros = static_cast<LONG>(taxa.int64);
  // The discount needs a term at least as long as its days. With 5 discount days, a title due 10
  // days after issue keeps the discount until day 5, while one due after 3 days gets none.
  if (titulo.vencimento - titulo.emissao >= diasDesconto && desconto.int64 != 0) {
    titulo.percDescCondicional = static_cast<LONG>(desconto.int64);
    titulo.validadeDesconto = static_cast<WORD>(std::max<int>(titulo.vencimento - diasDesconto, titulo.emissao));
  } else {
    titulo.percDescCondicional = 0;
    titulo.validadeDesconto = 0;
  }
  if (multa.int64 > 0) {
    titulo.percMulta = static_cast<LONG>(multa.int64);
    // Zero fine days count as one, so the fine starts on the day after the due date at the
    // earliest.
    titulo.inicioVigMulta = static_cast<WORD>(titulo.vencimento + (diasMulta == 0 ? 1 : diasMulta));
  } else {
    titulo.percMulta = 0;
    titulo.inicioVigMulta = 0;
  }
  // Depends on valorTitulo, which must be filled in before this function is called.
  titulo.valorJuros.int64 =
      taxa.int64 > 0
          ? CalculaJurosDiario(CyDe(titulo.valorTitulo.int64), static_cast<char>(mestre.bytes[MESTRE_TIPO_JUROS]), taxa, 'M', -1).int64
          : 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgSubstituicao, CDialog)
  ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
  ON_UPDATE_COMMAND_UI(IDC_INCREMENTA_NUMERO, OnUpdateControls)
  ON_UPDATE_COMMAND_UI(IDC_INCREMENTA_DIFERENCIADOR, OnUpdateControls)
  ON_UPDATE_COMMAND_UI(IDC_INTERVALO, OnUpdateControls)
  ON_UPDATE_COMMAND_UI(IDC_UNIDADE, OnUpdateControls)
  ON_UPDATE_COMMAND_UI(IDOK, OnUpdateOK)
  ON_WM_HELPINFO()
  ON_BN_CLICKED(IDC_ADICIONAR, OnAdicionar)
  ON_EN_KILLFOCUS(IDC_PARCELAS, OnKillfocusZr52NumeroParc)
  ON_EN_KILLFOCUS(IDC_HISTORICO, OnKillfocusHistorico)
  ON_EN_KILLFOCUS(IDC_EMISSAO, OnKillfocusDataEmissao)
  ON_NOTIFY(LVN_ITEMCHANGING, IDC_LISTA, OnItemchangingListaSubstituicao)
END_MESSAGE_MAP()

CDlgSubstituicao::CDlgSubstituicao(CWnd* pai) : CDialog(IDD, pai) { InicializaFerulon(); }

// The complement read by MontaAutomatico is owned by the dialog.
CDlgSubstituicao::~CDlgSubstituicao() { m_dadosGeral.complemento.Libera(); }

void CDlgSubstituicao::Inicializa(const char* empresa, WORD usuario, LONG sessao, int enterComoTab, WORD tipo)
{
  m_empresa = empresa;
  m_usuario = usuario;
  m_sessao = sessao;
  m_enterComoTab = enterComoTab;
  m_tipo = tipo;
  m_dados.Inicializa(empresa, usuario, sessao);
}

void CDlgSubstituicao::SetDadosGeral(const REG_DADOS_SUBSTITUICAO& dados)
{
  // Freed before the copy overwrites the slot that refers to it.
  m_dadosGeral.complemento.Libera();
  m_dadosGeral = dados;
  // The host's slot is not taken over.
  std::memset(&m_dadosGeral.complemento, 0, sizeof m_dadosGeral.complemento);
}

// Hands out the group. The array is allocated here and the caller frees it with delete[]. Without
// titles, quantidade, *titulos and complementos are left untouched, so the caller must set them
// beforehand. The date is zero unless OnOK accepted the group in the last run.
LONG CDlgSubstituicao::GetTitulosSubstitutos(WORD& quantidade, tagREG_RECPAGPS** titulos, CStringArray& complementos,
                                             WORD& data, CString& descricao) const
{
  if (!m_titulos.empty()) {
    quantidade = static_cast<WORD>(m_titulos.size());
    *titulos = new tagREG_RECPAGPS[m_titulos.size()];
    std::copy(m_titulos.begin(), m_titulos.end(), *titulos);
    complementos.RemoveAll();
    for (const CString& complemento : m_complementos) complementos.Add(complemento);
  }
  data = m_dataAceita;
  descricao = m_textoDescricao;
  return 0;
}

void CDlgSubstituicao::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DESCRICAO, m_descricao);
  DDX_Control(pDX, IDC_GRADE, m_grade);
  DDX_Control(pDX, IDC_TIPO_DOCUMENTO, m_tipoDocumento);
  DDX_Control(pDX, IDC_VARIACAO, m_variacao);
  DDX_Control(pDX, IDC_UNIDADE, m_unidade);
  DDX_Control(pDX, IDC_COMPLEMENTO, m_complemento);
  DDX_Control(pDX, IDC_HISTORICO, m_historico);
  DDX_Control(pDX, IDC_FILIAL, m_filial);
  DDX_Control(pDX, IDC_CONTA, m_conta);
  DDX_Control(pDX, IDC_ENTRADA, m_entrada);
  DDX_Control(pDX, IDC_EMISSAO, m_emissao);
  DDX_Control(pDX, IDC_PRIMEIRO_VENCIMENTO, m_primeiroVencimento);
  DDX_Control(pDX, IDC_VALOR_PARCELA, m_valorParcela);
  DDX_Control(pDX, IDC_DATA_OCORRENCIA, m_dataOcorrencia);
  DDX_Control(pDX, IDC_TOTAL, m_total);
  DDX_Control(pDX, IDC_VALOR_TITULOS, m_valorTitulos);
  DDX_Control(pDX, IDC_LISTA, m_lista);
  DDX_Text(pDX, IDC_DESCRICAO, m_textoDescricao);
  DDV_MaxChars(pDX, m_textoDescricao, MAXIMO_DESCRICAO);
  DDX_Check(pDX, IDC_INCREMENTA_DIFERENCIADOR, m_incrementaDiferenciador);
  DDX_Check(pDX, IDC_INCREMENTA_NUMERO, m_incrementaNumero);
  DDX_Text(pDX, IDC_DOCUMENTO, m_primeiroDocumento);
  DDV_MaxChars(pDX, m_primeiroDocumento, MAXIMO_DOCUMENTO);
  DDX_Text(pDX, IDC_INTERVALO, m_intervalo);
  DDX_Text(pDX, IDC_PARCELAS, m_parcelas);
  // Zero must be allowed: the dialog itself sets the count to zero while a row is being edited and
  // after it has been altered.
  DDV_MinMaxUInt(pDX, m_parcelas, 0, MAXIMO_PARCELAS);
  DDX_Text(pDX, IDC_QUANTIDADE_TITULOS, m_quantidadeTitulos);
  DDX_Text(pDX, IDC_DOCUMENTO_CONTABIL, m_documentoContabil);
}

BOOL CDlgSubstituicao::OnInitDialog()
{
  CDialog::OnInitDialog();
  m_lista.SetExtendedStyle(m_lista.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  for (int i = 0; const Coluna& coluna : COLUNAS) m_lista.InsertColumn(i++, coluna.titulo, coluna.formato, coluna.largura);

  m_conta.Inicializa(m_empresa, m_usuario, m_sessao, 'C');
  if (m_tipo == TIPO_PAGAR) {
    m_conta.SetCaracteristica(CARACTERISTICA_FORNECEDORES);
    SetDlgItemText(IDC_ROTULO_CONTA, "Cedente:");
  } else {
    m_conta.SetCaracteristica(CARACTERISTICA_CLIENTES);
    SetDlgItemText(IDC_ROTULO_CONTA, "Sacado:");
  }
  m_conta.SetTipoConta("AS");
  m_conta.SetStatic(IDC_DESCRICAO_CONTA);
  m_filial.Inicializa(m_empresa, m_usuario, m_sessao);
  m_filial.CriaServidor();
  m_filial.SetStatic(IDC_DESCRICAO_FILIAL);
  m_tipoDocumento.SetTipoCadastro(CADASTRO_TIPO_DOCUMENTO);
  m_tipoDocumento.Inicializa(m_empresa, m_usuario, m_sessao);
  if (m_tipo == TIPO_PAGAR) {
    m_grade.Inicializa(m_empresa, m_usuario, m_sessao, MODULO_GRADE, TIPO_GRADE);
    m_grade.SetStatic(IDC_DESCRICAO_GRADE);
  } else {
    for (const UINT id : {IDC_GRADE, IDC_DOCUMENTO_CONTABIL, IDC_ROTULO_GRADE, IDC_ROTULO_DOCUMENTO_CONTABIL})
      GetDlgItem(static_cast<int>(id))->ShowWindow(SW_HIDE);
  }
  m_historico.Inicializa(m_empresa, m_usuario, m_sessao);
  m_complemento.SetComplemento("*", "");
  m_complemento.TestarEnter(m_enterComoTab);

  // The same object may be shown again, so the group of an earlier run is dropped.
  m_titulos.clear();
  m_complementos.clear();
  m_contasTitulos.clear();
  m_quantidadeTitulos = m_dadosGeral.quantidadeTitulos;
  m_linhaAlterada = -1;
  m_dataAceita = 0;
  m_valorTitulos.SetValor(CyDe(m_dadosGeral.valorTitulos.int64));
  m_total.SetValor(CyDe(m_dadosGeral.totalSubstituir.int64));
  m_dataOcorrencia.SetData(m_dadosGeral.dataOcorrencia);
  m_filial.SetPosicaoFilial(m_dadosGeral.filial);
  m_conta.SetPosicao(m_dadosGeral.conta);
  m_parcelas = 1;
  m_incrementaDiferenciador = m_incrementaNumero = 0;
  m_emissao.SetHoje();
  m_entrada.SetHoje();
  m_primeiroVencimento.SetData(m_dadosGeral.primeiroVencimento);
  m_valorParcela.SetValor(CyDe(m_dadosGeral.totalSubstituir.int64));
  m_tipoDocumento.SetPosicao(m_dadosGeral.tipoDocumento);
  // The accounting grid and document number count only for titles that were posted to the
  // accounts; otherwise the number field is disabled.
  if (m_dadosGeral.contabilizado == 'S') {
    m_grade.SetGrade(m_dadosGeral.gradeContabil);
  } else {
    m_grade.SetGrade(0);
    m_documentoContabil.Empty();
    GetDlgItem(IDC_DOCUMENTO_CONTABIL)->EnableWindow(FALSE);
  }
  m_documentoContabil = "0";
  m_descricao.SetExibirToolTip(true);
  m_complemento.SetExibirToolTip(true);
  UpdateData(FALSE);
  // The controls hold their positions by now, so their description labels can be filled.
  for (CBaseEditExPQ* edit : std::initializer_list<CBaseEditExPQ*>{&m_conta, &m_filial, &m_tipoDocumento, &m_grade})
    edit->SetStaticText();

  // With values supplied, OnOK normally ends the dialog from within its initialisation, so it
  // closes without being shown. If the values do not add up to the total, the message appears and
  // the dialog stays open for corrections.
  if (m_dadosGeral.quantidadeValores != 0) MontaAutomatico();
  return TRUE;
}

// Builds one title per supplied value from the model title. A customer/supplier code gives
// numbered instalments with calculated due dates; without it the titles differ from the model by a
// letter and keep its due date.
void CDlgSubstituicao::MontaAutomatico()
{
  const tagREG_RECPAGPS& modelo = m_dadosGeral.modelo;
  {
    // The block releases the server interface as soon as the model's complement has been read. A
    // failure here is not fatal: the titles are made with an empty complement.
    CInterfacePtr<IQVZR_RecPag, IID_IQVZR_RecPag> recPag;
    if (SUCCEEDED(recPag.CreateInstance(CLSID_QVZR_RecPag, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO))) {
      const BstrPtr empresa(ConverteParaBSTR(m_empresa));
      BSTR complemento = nullptr;
      // On success the string passes to m_dadosGeral, which frees it later; otherwise it is freed
      // here, where null is allowed.
      if (recPag->Inicializa(empresa.get(), m_usuario, m_sessao) == S_OK &&
          recPag->BuscaComplemento(DataParaMesAno(modelo.emissao), modelo.numero, &complemento) == S_OK)
        m_dadosGeral.complemento.Guarda(complemento);
      else
        SysFreeString(complemento);
    }
  }
  const CString complemento = TextoDoBstr(m_dadosGeral.complemento.Resolve());

  const LONG codigo = m_dadosGeral.codigoCFRT;
  QVCFRT pessoa{};
  CQVCalculaVencimento vencimento;
  CQVCalculaVencimentoDados regra;
  if (codigo != 0) {
    m_dados.LeCFRT(static_cast<DWORD>(codigo), &pessoa);
    vencimento.Inicializa(m_empresa, m_usuario, m_sessao);
    // The holidays that can move a due date are those of the model's branch.
    vencimento.SetChaveFeriados(modelo.filial);
    regra = CQVCalculaVencimentoDados(
        ImagemCFRT{std::span<const BYTE, TAMANHO_CFRT>(reinterpret_cast<const BYTE*>(&pessoa), TAMANHO_CFRT)});
  }
  const WORD parcelas = m_dadosGeral.quantidadeValores;
  const CY* valores = m_dadosGeral.valores.Resolve();
  // When the values cannot be resolved no title is made, and OnOK then returns without closing the
  // dialog.
  for (WORD i = 0; valores != nullptr && i < parcelas; ++i) {
    tagREG_RECPAGPS titulo = modelo;
    titulo.valorTitulo.int64 = valores[i].int64;
    titulo.valorCobranca.int64 = valores[i].int64;
    titulo.gradeContabil = 0;
    char numero[TAMANHO_NUMERO_AUTOMATICO + 1] = {};
    // The number may fill its field without a terminating zero, hence the bounded length.
    const std::string_view base(modelo.numeroTitulo, strnlen(modelo.numeroTitulo, sizeof modelo.numeroTitulo));
    if (codigo != 0) {
      titulo.clienteFornecedor = codigo;
      // The second of three instalments of title 123 becomes "123-2/3".
      std::snprintf(numero, sizeof numero, "%.*s-%u/%u", static_cast<int>(base.size()), base.data(), i + 1u,
                    static_cast<unsigned>(parcelas));
      // The first instalment is calculated from the issue date itself, the third from 60 days
      // later; the customer/supplier's rule then settles the actual day.
      titulo.vencimento =
          vencimento.Calcula(regra, static_cast<WORD>(modelo.emissao + DIAS_ENTRE_PARCELAS_AUTOMATICAS * i));
      CopiaDadosCFRT(pessoa, titulo, true);
    } else {
      // Title 123 becomes "123A", "123B" and so on.
      std::snprintf(numero, sizeof numero, "%.*s%c", static_cast<int>(base.size()), base.data(), 'A' + i);
    }
    CopiaLimitada(numero, titulo.numeroTitulo, sizeof titulo.numeroTitulo);
    m_titulos.push_back(titulo);
    m_complementos.push_back(complemento);
    m_contasTitulos.push_back(m_dadosGeral.conta);
  }
  PreencheLista();
  OnOK();
}

// Date of the n-th interval after `data`, using the interval and unit on the screen. With no unit
// chosen the combo box returns a negative index, passed on as -1.
WORD CDlgSubstituicao::CalculaNovaData(WORD data, DWORD n) const
{
  const int unidade = m_unidade.GetCurSel();
  return ::CalculaNovaData(data, IntervaloDatas{m_intervalo, unidade < 0 ? -1 : unidade}, n);
}

// Shows the message, moves the focus to the field at fault and returns false, so that a check can
// return its result directly.
bool CDlgSubstituicao::Recusa(WORD mensagem, UINT campo)
{
  MENSAGENS_TITULOS.Mostra(mensagem);
  GotoDlgCtrl(GetDlgItem(static_cast<int>(campo)));
  return false;
}

// Stops at the first failing check. The count, interval and document number are read from the
// members, so UpdateData(TRUE) must have run before.
bool CDlgSubstituicao::ConsisteDados()
{
  const WORD emissao = m_emissao.GetDataComoNumero();
  const WORD primeiro = m_primeiroVencimento.GetDataComoNumero();
  // Only the last due date has to be worked out, as the ones between lie before it. For three
  // instalments it is two intervals after the first; a count of zero, used while editing a row,
  // checks the single date.
  const WORD ultimo = CalculaNovaData(primeiro, m_parcelas > 0 ? m_parcelas - 1 : 0);
  // A zero result for a valid first date means that the interval leads past the last date the
  // calculation accepts.
  if (primeiro != 0 && ultimo == 0) {
    MostraRecusa("O vencimento das parcelas passaria de 31/12/2026, a última data aceita.");
    GotoDlgCtrl(GetDlgItem(IDC_INTERVALO));
    return false;
  }
  if (primeiro < emissao || ultimo < emissao) return Recusa(MENSAGEM_PRIMEIRO_VENCIMENTO, IDC_PRIMEIRO_VENCIMENTO);
  WORD filial = 0;
  if (!m_filial.GetPosicaoFilial(filial) || filial == 0) return Recusa(MENSAGEM_SEM_FILIAL, IDC_FILIAL);
  DWORD tipoDocumento = 0;
  if (!m_tipoDocumento.GetPosicao(tipoDocumento) || tipoDocumento == 0)
    return Recusa(MENSAGEM_SEM_TIPO_DOCUMENTO, IDC_TIPO_DOCUMENTO);
  if (m_primeiroDocumento.IsEmpty()) return Recusa(MENSAGEM_SEM_DOCUMENTO, IDC_DOCUMENTO);
  if (m_conta.GetIndcon() == 0) return Recusa(MENSAGEM_SEM_CONTA, IDC_CONTA);
  return true;
}

CString CDlgSubstituicao::ComplementoDigitado() const
{
  CString historico, complemento;
  m_complemento.GetComplemento(historico, complemento);
  // A lone line break is what remains of an empty complement and counts as none.
  if (complemento == "\n" || complemento == "\r") complemento.Empty();
  return complemento;
}

// Makes a fresh title from the fields shared by all instalments. Due date, document number,
// charges and currency share are left for the caller to fill in.
tagREG_RECPAGPS CDlgSubstituicao::TituloDosCampos(CY valor)
{
  tagREG_RECPAGPS titulo{};
  titulo.valorTitulo.int64 = valor.int64;
  WORD filial = 0;
  m_filial.GetPosicaoFilial(filial);
  titulo.filial = filial;
  // Titles carry the register code of the account's customer/supplier.
  const LONG numeroConta = m_conta.GetIndcon();
  const LONG codigo = m_conta.GetConta().codigoCadastro;
  // Falls back to the account number when the account has no register code.
  titulo.clienteFornecedor = codigo != 0 ? codigo : numeroConta;
  QVCFRT pessoa{};
  // If the record cannot be read, the title simply goes without the 16 bytes.
  if (m_dados.LeCFRT(static_cast<DWORD>(numeroConta), &pessoa) == S_OK)
    CopiaDadosCFRT(pessoa, titulo, false);
  titulo.emissao = m_emissao.GetDataComoNumero();
  titulo.dataEntSai = m_entrada.GetDataComoNumero();
  DWORD tipoDocumento = 0;
  m_tipoDocumento.GetPosicao(tipoDocumento);
  titulo.tipoDocumento = static_cast<WORD>(tipoDocumento);
  // Text that is not a number gives zero.
  if (m_dadosGeral.contabilizado == 'S') titulo.documentoContabil = std::atol(m_documentoContabil);
  titulo.historico = static_cast<WORD>(m_historico.GetIndhis());
  return titulo;
}

// Gives the title its proportional share of the foreign currency amount. It must run after
// valorTitulo has its final value.
void CDlgSubstituicao::AplicaMoeda(tagREG_RECPAGPS& titulo) const
{
  // Without a currency index there is nothing to share out, and a zero total would divide by zero.
  if (m_dadosGeral.indiceMoeda == 0 || m_dadosGeral.totalSubstituir.int64 == 0) return;
  // The product of two currency integers can exceed 64 bits. A title of 250.00 out of 1,000.00,
  // with 100.00 in the currency, gets 1,000,000 x 2,500,000 / 10,000,000 = 250,000, that is 25.00.
  titulo.valorMoeda.int64 = static_cast<LONGLONG>(static_cast<__int128>(m_dadosGeral.valorMoeda.int64) *
                                                  titulo.valorTitulo.int64 / m_dadosGeral.totalSubstituir.int64);
  titulo.indiceMoeda = m_dadosGeral.indiceMoeda;
}

// Replaces the whole list by m_parcelas new titles whose sum is the total. The first takes the
// value on the screen, the others share the rest equally and the last absorbs what rounding left
// over.
void CDlgSubstituicao::MontaParcelas()
{
  const DWORD parcelas = m_parcelas;
  const CY total = CyDe(m_dadosGeral.totalSubstituir.int64);
  CY primeira = m_valorParcela.GetValor();
  // The proposal keeps its four decimals while the user leaves it as shown.
  if (parcelas > 1) {
    CY proposta{};
    // For 100.00 in three parts the proposal is 333333 and the screen shows 33.33, or 333300.
    // Finding 333300 again means that the user left it alone, so the first value goes back to
    // 333333.
    proposta.int64 = total.int64 / parcelas;
    CY mostrada{};
    mostrada.int64 = proposta.int64 / 100 * 100;
    if (primeira.int64 == mostrada.int64) primeira = proposta;
  }

  REG_MESTRE_RECPAGPS mestre{};
  {
    CInterfacePtr<IQVZR_RecPag, IID_IQVZR_RecPag> recPag;
    HRESULT resultado = recPag.CreateInstance(CLSID_QVZR_RecPag, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
    if (SUCCEEDED(resultado)) {
      const BstrPtr empresa(ConverteParaBSTR(m_empresa));
      resultado = recPag->Inicializa(empresa.get(), m_usuario, m_sessao);
      if (resultado == S_OK) resultado = recPag->BuscaParametros(&mestre);
    }
    // Interest, fine and discount come from the master record: without it
    // the titles would silently lack them.
    if (resultado != S_OK && m_tipo == TIPO_COM_ENCARGOS) {
      MostraRecusa("Não foi possível ler os parâmetros do módulo (juros, multa e desconto). Nenhum título foi gerado.");
      return;
    }
  }

  // Emptied only after the parameters were read, so a refusal leaves the former list as it was.
  m_titulos.clear();
  m_complementos.clear();
  m_contasTitulos.clear();
  const WORD primeiroVencimento = m_primeiroVencimento.GetDataComoNumero();
  const CString complemento = ComplementoDigitado();
  LONGLONG soma = 0;
  for (DWORD i = 0; i < parcelas; ++i) {
    CY valor = primeira;
    // With i above zero there are at least two instalments, so the divisor is not zero. In the
    // example, (1000000 - 333333) / 2 gives 333333 again.
    if (i > 0) valor.int64 = (total.int64 - primeira.int64) / static_cast<LONGLONG>(parcelas - 1);
    tagREG_RECPAGPS titulo = TituloDosCampos(ArredondaCurrency(valor, CASAS_VALOR));
    titulo.vencimento = CalculaNovaData(primeiroVencimento, i);
    const ParcelaDocumento parcela{std::string_view(m_primeiroDocumento), i, parcelas, m_incrementaNumero != 0,
                                   m_incrementaDiferenciador != 0};
    CopiaLimitada(NumeroDocumentoSubstituto(parcela), titulo.numeroTitulo, sizeof titulo.numeroTitulo);
    // Comes after the due date and the value are set, since the charges are derived from both.
    if (m_tipo == TIPO_COM_ENCARGOS) AplicaEncargos(titulo, mestre);
    titulo.periodoJuros = 'M';
    soma += titulo.valorTitulo.int64;
    m_titulos.push_back(titulo);
    m_complementos.push_back(complemento);
    m_contasTitulos.push_back(m_conta.GetIndcon());
  }
  // Three titles of 33.33 add up to 99.99, so the last becomes 33.34. A single title likewise ends
  // up with the total, whatever value was typed.
  if (!m_titulos.empty()) m_titulos.back().valorTitulo.int64 += total.int64 - soma;
  // Done in a pass of its own so that the last title's share follows its corrected value.
  for (tagREG_RECPAGPS& titulo : m_titulos) AplicaMoeda(titulo);
  PreencheLista();
}

// Rebuilds the selected title from the fields. Its value is taken as typed and no other row is
// adjusted, so the variation can become nonzero until another row is altered to match. OnAdicionar
// has already checked the row index.
void CDlgSubstituicao::AlteraLinha()
{
  tagREG_RECPAGPS titulo = TituloDosCampos(m_valorParcela.GetValor());
  reinterpret_cast<BYTE*>(&titulo)[TITULO_ALTERADO] = 'S';
  AplicaMoeda(titulo);
  titulo.vencimento = m_primeiroVencimento.GetDataComoNumero();
  CopiaLimitada(static_cast<const char*>(m_primeiroDocumento), titulo.numeroTitulo, sizeof titulo.numeroTitulo);
  const auto linha = static_cast<std::size_t>(m_linhaAlterada);
  m_titulos[linha] = titulo;
  // The complement and the account are replaced along with the title to keep the three vectors in
  // step.
  m_complementos[linha] = ComplementoDigitado();
  m_contasTitulos[linha] = m_conta.GetIndcon();
  MostraModoAdicionar();
  PreencheLista();
}

// Leaves row editing and enables the fields that it locked. The count goes to zero, so "Adicionar"
// does nothing until the user enters a number of instalments.
void CDlgSubstituicao::MostraModoAdicionar()
{
  SetDlgItemText(IDC_ADICIONAR, "Adicionar");
  for (const UINT id : {IDC_CONTA, IDC_PARCELAS, IDC_INTERVALO, IDC_UNIDADE}) GetDlgItem(static_cast<int>(id))->EnableWindow(TRUE);
  m_parcelas = 0;
  m_intervalo = 0;
  m_unidade.SetCurSel(-1);
  UpdateData(FALSE);
}

void CDlgSubstituicao::OnAdicionar()
{
  if (!UpdateData(TRUE)) return;
  CString botao;
  GetDlgItem(IDC_ADICIONAR)->GetWindowText(botao);
  // The button's caption tells which mode is active: selecting a row changes it to "Alterar" and
  // MostraModoAdicionar changes it back.
  if (botao == "Alterar" && m_linhaAlterada >= 0 && static_cast<std::size_t>(m_linhaAlterada) < m_titulos.size()) {
    if (ConsisteDados()) AlteraLinha();
    return;
  }
  // A first instalment equal to the total would leave nothing for the others.
  if (m_parcelas > 1 && m_valorParcela.GetValor().int64 == m_dadosGeral.totalSubstituir.int64) {
    MENSAGENS_TITULOS.Mostra(MENSAGEM_PRIMEIRA_IGUAL_TOTAL);
    return;
  }
  if (m_parcelas == 0 || !ConsisteDados()) return;
  MontaParcelas();
}

void CDlgSubstituicao::PreencheLista()
{
  // The rows are about to be rebuilt, so a row chosen earlier is no longer being edited.
  m_linhaAlterada = -1;
  m_lista.DeleteAllItems();
  LONGLONG soma = 0;
  for (const tagREG_RECPAGPS& titulo : m_titulos) {
    const int item = m_lista.InsertItem(m_lista.GetItemCount(),
                                        std::string(titulo.numeroTitulo, strnlen(titulo.numeroTitulo, sizeof titulo.numeroTitulo)).c_str());
    m_lista.SetItemText(item, 1, TextoData(titulo.emissao));
    m_lista.SetItemText(item, 2, TextoData(titulo.vencimento));
    m_lista.SetItemText(item, 3, FormataValorDecimais(CyDe(titulo.valorTitulo.int64), CASAS_VALOR));
    soma += titulo.valorTitulo.int64;
  }
  // Positive while the titles fall short of the total, negative when they exceed it: 1,000.00
  // against titles of 950.00 shows 50.00.
  CY variacao{};
  variacao.int64 = m_dadosGeral.totalSubstituir.int64 - soma;
  m_variacao.SetValor(variacao);
}

// Proposes values to suit the number of instalments: the whole total without an interval for one
// or none, otherwise equal parts at intervals of one month with automatic numbering.
void CDlgSubstituicao::OnKillfocusZr52NumeroParc()
{
  UpdateData(TRUE);
  if (m_parcelas <= 1) {
    m_valorParcela.SetValor(CyDe(m_dadosGeral.totalSubstituir.int64));
    m_intervalo = 0;
    m_unidade.SetCurSel(-1);
    m_incrementaDiferenciador = m_incrementaNumero = 0;
  } else {
    m_intervalo = 1;
    m_unidade.SetCurSel(UNIDADE_MESES);
    m_incrementaDiferenciador = m_incrementaNumero = 1;
    CY primeira{};
    // The same division as in MontaParcelas, which compares the two to see whether the proposal
    // was changed. The count is at least two here.
    primeira.int64 = m_dadosGeral.totalSubstituir.int64 / m_parcelas;
    m_valorParcela.SetValor(primeira);
  }
  UpdateData(FALSE);
}

// The entry date follows the issue date each time that field loses the focus, replacing a date
// typed before.
void CDlgSubstituicao::OnKillfocusDataEmissao() { m_entrada.SetData(m_emissao.GetDataComoNumero()); }

void CDlgSubstituicao::OnKillfocusHistorico()
{
  if (m_historico.GetIndhis() == 0) {
    m_complemento.SetComplemento("*", "");
    return;
  }
  const CString texto = m_historico.GetNome();
  m_complemento.SetComplemento(texto, "");
  // A history text without '*' skips the complement when the focus has just arrived there. With
  // Shift held, as when going back with Shift+Tab, the focus stays, or the user could not move
  // backwards past this field.
  if (texto.Find('*') < 0 && (GetKeyState(VK_SHIFT) & 0x8000) == 0 && GetFocus() == &m_complemento) NextDlgCtrl();
}

// Loads the row being selected into the fields and switches the button to "Alterar". The zero
// result lets the list carry on with the selection.
void CDlgSubstituicao::OnItemchangingListaSubstituicao(NMHDR* aviso, LRESULT* resultado)
{
  *resultado = FALSE;
  const auto* mudanca = reinterpret_cast<const NMLISTVIEW*>(aviso);
  constexpr UINT ESCOLHIDA = LVIS_SELECTED | LVIS_FOCUSED;
  // Several notifications can come for one click; only one that brings both selection and focus to
  // an existing title is acted on.
  if ((mudanca->uNewState & ESCOLHIDA) != ESCOLHIDA || mudanca->iItem < 0 ||
      static_cast<std::size_t>(mudanca->iItem) >= m_titulos.size())
    return;
  m_linhaAlterada = mudanca->iItem;
  const tagREG_RECPAGPS& titulo = m_titulos[static_cast<std::size_t>(m_linhaAlterada)];
  SetDlgItemText(IDC_ADICIONAR, "Alterar");
  m_parcelas = 0;
  m_intervalo = 0;
  m_unidade.SetCurSel(-1);
  // Editing concerns a single title, so the fields that generate a series are locked until
  // MostraModoAdicionar.
  for (const UINT id : {IDC_PARCELAS, IDC_INTERVALO, IDC_UNIDADE}) GetDlgItem(static_cast<int>(id))->EnableWindow(FALSE);
  SetDlgItemText(IDC_ROTULO_VENCIMENTO, "Data Vencimento: ");
  SetDlgItemText(IDC_ROTULO_DOCUMENTO, "Número Documento: ");
  SetDlgItemText(IDC_ROTULO_VALOR, "Valor Parcela: ");
  m_primeiroVencimento.SetData(titulo.vencimento);
  m_valorParcela.SetValor(CyDe(titulo.valorTitulo.int64));
  m_filial.SetPosicaoFilial(titulo.filial);
  m_emissao.SetData(titulo.emissao);
  m_entrada.SetData(titulo.dataEntSai);
  m_primeiroDocumento = std::string(titulo.numeroTitulo, strnlen(titulo.numeroTitulo, sizeof titulo.numeroTitulo)).c_str();
  m_tipoDocumento.SetPosicao(titulo.tipoDocumento);
  // The account comes from the parallel vector because the title itself may hold the register code
  // instead of the account number.
  m_conta.SetPosicao(m_contasTitulos[static_cast<std::size_t>(m_linhaAlterada)]);
  m_historico.SetPosicao(titulo.historico);
  // The history must already be positioned, as its text is the pattern for the complement; "*"
  // stands in when there is none.
  m_complemento.SetComplemento(m_historico.GetIndhis() != 0 ? static_cast<const char*>(m_historico.GetNome()) : "*",
                               m_complementos[static_cast<std::size_t>(m_linhaAlterada)]);
  UpdateData(FALSE);
}

// MFC sends this message when a modal dialog is idle; without this call the update handlers below
// would not run.
LRESULT CDlgSubstituicao::OnKickIdle(WPARAM, LPARAM)
{
  UpdateDialogControls(this, FALSE);
  return 0;
}

void CDlgSubstituicao::OnUpdateControls(CCmdUI* controle)
{
  // Interval, unit and numbering options make no sense for a single instalment or while a row is
  // being edited. The count tested is the last one transferred, not text still being typed.
  controle->Enable(m_parcelas != 1 && m_linhaAlterada < 0);
}

void CDlgSubstituicao::OnUpdateOK(CCmdUI* controle) { controle->Enable(!m_titulos.empty()); }

void CDlgSubstituicao::OnOK()
{
  // Enter reaches here even while OK is disabled: an empty group is no answer.
  if (m_titulos.empty()) return;
  // PreencheLista set this difference; any amount left over or exceeded keeps the dialog open.
  if (m_variacao.GetValor().int64 != 0) {
    MENSAGENS_TITULOS.Mostra(MENSAGEM_VARIACAO_SUBSTITUICAO);
    return;
  }
  m_dataAceita = m_dataOcorrencia.GetDataComoNumero();
  // Fetches the description for GetTitulosSubstitutos, as it may have been typed after the last
  // transfer.
  UpdateData(TRUE);
  EndDialog(IDOK);
}

// Turns Enter into Tab when the host asks for it, so the dialog's own handling moves to the next
// field. On the default button Enter keeps its meaning, or the button could not be pressed with
// it.
BOOL CDlgSubstituicao::PreTranslateMessage(MSG* msg)
{
  if (m_enterComoTab != 0 && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    const CWnd* foco = GetFocus();
    // GetDefID returns a flag in its high word and the button's identifier in the low one.
    const bool botaoPadrao = foco != nullptr && static_cast<DWORD>(foco->GetDlgCtrlID()) == LOWORD(GetDefID());
    if (!botaoPadrao) msg->wParam = VK_TAB;
  }
  return CDialog::PreTranslateMessage(msg);
}

BOOL CDlgSubstituicao::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}

BEGIN_MESSAGE_MAP(CDlgConsultaSubstituicao, CDialog)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

void CDlgConsultaSubstituicao::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NUMERO_GRUPO, m_numeroDigitado);
  // Limits the group number to what a positive int holds.
  DDV_MinMaxInt(pDX, m_numeroDigitado, 0, 2147483647);
}

BOOL CDlgConsultaSubstituicao::OnInitDialog()
{
  CDialog::OnInitDialog();
  GotoDlgCtrl(GetDlgItem(IDC_NUMERO_GRUPO));
  // The focus was set by hand, and returning TRUE would let the dialog move it to its first
  // control.
  return FALSE;
}

void CDlgConsultaSubstituicao::OnOK()
{
  if (!UpdateData(TRUE)) return;
  // Copied only on acceptance, so a cancelled dialog does not change the accepted number.
  m_numeroAceito = m_numeroDigitado;
  EndDialog(IDOK);
}

BOOL CDlgConsultaSubstituicao::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}
