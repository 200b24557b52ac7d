/*
 * Collects failures and shows them as a headline plus an HTML page. The AdicionaErro overloads
 * that take a code turn it into text and pass it to the overload for the same record, so m_erros
 * holds texts alone. OnInitDialog picks the headline, and OnDetalhes has EscrevePagina build the
 * page and AbrePagina show it, with m_caminhoPagina carrying the path between them. The session
 * has to be set before the details are asked for, because the names on the page are read at that
 * moment.
 */
#include "ui/titles/DlgLogErro.h"

#include <iterator>

#include "data/CDadosSarvo.h"
#include "framework/ArquivoTemporario.h"
#include "framework/Registro.h"
#include "mfc/CDataExchange.h"
#include "mfc/CException.h"
#include "mfc/CStdioFile.h"
#include "mfc/Icones.h"
#include "mfc/Mensagens.h"
#include "ui/titles/DescricaoErro.h"
#include "win32/Arquivos.h"
#include "win32/Bibliotecas.h"
#include "win32/Processos.h"

namespace {

// Headlines by situation, 1 to 7.
constexpr const char* MANCHETES[] = {
    "Data da Substituição deve ser posterior adata de emissão do(s) título(s).",
    "Data de vencimento do(s) novo(s) título(s) deve ser posterior a data de emissão do(s) título(s) aglutinado(s).",
    "Ocorreu um erro durante o processo de substituição.",
    "Não foi possível realizar a baixa dos títulos.\nVerifique a grade e os dados informados e tente novamente.\n\n"
    "NOTA: Os títulos que continuam marcados não foram baixados!",
    "Não foi possível lançar automaticamente certas retenções\ndeste título, verifique os dados informados e tente "
    "novamente.",
    "Não foi possível contabilizar o lançamento.\nVerifique a grade e os dados informados e tente novamente.",
    "Não foi possível prorrogar certos lançamentos. Verifique os dados e tente novamente",
};

// Situations count from 1 and the table from 0: situation 4 takes MANCHETES[3], the headline about
// settlements. Situations 0 and 8 fall outside the table and give an empty headline.
const char* Manchete(BYTE situacao)
{
  return situacao >= 1 && situacao <= std::size(MANCHETES) ? MANCHETES[situacao - 1] : "";
}

// The register names of the page, read in the dialog's session with
// failures kept quiet: a name that cannot be read is an empty one.
class NomesRegistro : public NomesLogErro {
public:
  NomesRegistro(const CString& empresa, WORD usuario, LONG sessao)
  {
    m_dados.Inicializa(empresa, usuario, sessao);
    m_dados.SetMostraErro(0);
  }
  // Pairs with Inicializa in the constructor. EscrevePagina keeps the object as a local, so this
  // runs on each of its return paths.
  ~NomesRegistro() override { m_dados.Finaliza(); }

  CString Banco(WORD conta) override
  {
    _REG_BANCO_ps banco{};
    // Compares with S_OK instead of using SUCCEEDED, so a success code such as S_FALSE also gives
    // an empty name. The other two lookups do the same.
    return m_dados.LeContaBancaria(conta, &banco) == S_OK ? TextoRegistro(banco.nome) : CString();
  }
  CString Filial(WORD filial) override
  {
    REG_FILIAL registro{};
    return m_dados.LeFilial(filial, &registro) == S_OK ? TextoRegistro(registro.nome) : CString();
  }
  Conta ContaContabil(WORD conta) override
  {
    _RegContaPS registro{};
    if (m_dados.LeContaContabil(conta, &registro) != S_OK) return {};
    return {TextoRegistro(registro.codigo), TextoRegistro(registro.nome)};
  }

private:
  CDadosSarvo m_dados;
};

}  // namespace

BEGIN_MESSAGE_MAP(CDlgLogErro, CDialog)
  ON_BN_CLICKED(IDC_DETALHES, OnDetalhes)
  ON_WM_NCCALCSIZE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CDlgLogErro::CDlgLogErro(CWnd* pai) : CDialog(IDD, pai) {}

// A null modulo is stored as an empty text, so GetDescricaoErro has a string to pass on.
CDlgLogErro::CDlgLogErro(CString empresa, const char* modulo, BYTE situacao, CWnd* pai)
    : CDialog(IDD, pai), m_empresa(empresa), m_modulo(modulo != nullptr ? modulo : ""), m_situacao(situacao)
{
}

CDlgLogErro::~CDlgLogErro() { ApagaPagina(); }

void CDlgLogErro::SetSessao(WORD usuario, LONG sessao)
{
  m_usuario = usuario;
  m_sessao = sessao;
}

void CDlgLogErro::AdicionaErro(const tagREG_BAIXAPS& baixa, CString motivo) { m_erros.baixas.push_back({baixa, motivo}); }

// The code is looked up now, with the module given to the constructor, and not when the page is
// written.
void CDlgLogErro::AdicionaErro(const tagREG_BAIXAPS& baixa, LONG codigo) { AdicionaErro(baixa, GetDescricaoErro(codigo)); }

void CDlgLogErro::AdicionaErro(const tagREG_RECPAGPS& titulo, CString motivo)
{
  m_erros.titulos.push_back({titulo, motivo});
}

void CDlgLogErro::AdicionaErro(const tagREG_RECPAGPS& titulo, LONG codigo)
{
  AdicionaErro(titulo, GetDescricaoErro(codigo));
}

void CDlgLogErro::AdicionaErro(const tagRegContabilidade_ps& lancamento, CString motivo)
{
  m_erros.lancamentos.push_back({lancamento, motivo});
}

void CDlgLogErro::AdicionaErro(const tagRegContabilidade_ps& lancamento, LONG codigo)
{
  AdicionaErro(lancamento, GetDescricaoErro(codigo));
}

WORD CDlgLogErro::GetQtdeErros() const
{
  return static_cast<WORD>(m_erros.baixas.size() + m_erros.titulos.size() + m_erros.lancamentos.size());
}

CString CDlgLogErro::GetDescricaoErro(LONG codigo) const { return DescricaoErroModulo(codigo, m_modulo); }

void CDlgLogErro::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ICONE, m_icone);
}

BOOL CDlgLogErro::OnInitDialog()
{
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_MANCHETE, "");
  SetDlgItemText(IDC_MANCHETE, Manchete(m_situacao));
  m_ancoras.SetJanela(this);
  m_ancoras.AdicionaControle(IDOK, 4 | 8);
  m_ancoras.AdicionaControle(IDC_DETALHES, 4 | 8);
  // A page of an earlier showing is gone with its window.
  m_caminhoPagina.Empty();
  GetDlgItem(IDC_DETALHES)->EnableWindow(!m_erros.Vazio());
  m_icone.SetIcon(LoadIcon(nullptr, IDI_EXCLAMATION));
  return TRUE;
}

void CDlgLogErro::OnSize(UINT tipo, int largura, int altura)
{
  CDialog::OnSize(tipo, largura, altura);
  m_ancoras.ReposicionaControles();
}

// Windows passes TRUE here when the window is being moved or resized, so the controls are placed
// again before the base class works out the client area.
void CDlgLogErro::OnNcCalcSize(BOOL calculaValidos, NCCALCSIZE_PARAMS* parametros)
{
  if (calculaValidos) m_ancoras.ReposicionaControles();
  CDialog::OnNcCalcSize(calculaValidos, parametros);
}

void CDlgLogErro::OnDetalhes()
{
  if (m_caminhoPagina.IsEmpty() && !EscrevePagina()) return;
  AbrePagina();
}

bool CDlgLogErro::EscrevePagina()
{
  char pasta[MAX_PATH] = {};
  GetDiretorioRelatorios(pasta);
  CString nome = GeraNomeArquivoTemporario(PREFIXO_PAGINA);
  const int extensao = nome.ReverseFind('.');
  // Only the part after the last dot is cut, so a name like A1.tmp becomes A1.htm; a name without
  // a dot just gains the ending. The shell picks the program by that extension.
  if (extensao >= 0) nome = nome.Left(extensao);
  m_caminhoPagina = CString(pasta) + nome + ".htm";

  CString manchete;
  // Read back from the control, so the page carries the headline the dialog shows. This needs the
  // window to be alive.
  GetDlgItemText(IDC_MANCHETE, manchete);
  NomesRegistro nomes(m_empresa, m_usuario, m_sessao);
  const std::string pagina = MontaPaginaLogErro(manchete, m_situacao, m_erros, nomes);
  CStdioFile arquivo;
  if (!arquivo.Open(m_caminhoPagina, CFile::modeCreate | CFile::modeWrite | CFile::typeText)) return false;
  try {
    arquivo.WriteString(pagina.c_str());
    // Close is inside the try because it flushes buffered text and can fail as WriteString can,
    // for instance on a full disk.
    arquivo.Close();
  } catch (CException* erro) {
    // A page cut short is not shown.
    erro->Delete();
    // Abort closes the file without throwing. It has to come before ApagaPagina, since Windows
    // would refuse to delete the file while it is held open here.
    arquivo.Abort();
    ApagaPagina();
    return false;
  }
  return true;
}

void CDlgLogErro::AbrePagina() const
{
  const BibliotecaCarregada shell("Shell32.dll");
  auto* executa = shell.Entrada<BOOL(SHELLEXECUTEINFOA*)>("ShellExecuteExA");
  // Without the entry point nothing opens, and the written page stays until the window goes away.
  if (executa == nullptr) return;
  SHELLEXECUTEINFOA info;
  info.cbSize = sizeof info;
  info.hwnd = GetSafeHwnd();
  info.lpFile = m_caminhoPagina;
  info.nShow = SW_RESTORE;
  executa(&info);
}

// Emptying the path makes a second call harmless: PostNcDestroy runs this first, and the
// destructor then finds nothing to delete.
void CDlgLogErro::ApagaPagina()
{
  if (!m_caminhoPagina.IsEmpty()) DeleteFileA(m_caminhoPagina);
  m_caminhoPagina.Empty();
}

void CDlgLogErro::PostNcDestroy()
{
  ApagaPagina();
  CDialog::PostNcDestroy();
}
