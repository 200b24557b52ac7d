// The advance list: F4 in the advance field of a settlement of the person
// with the most advances, as a user presses it; the field reads the open
// advances and opens the list.
#include <stdexcept>

#include "EscolhasArmazem.h"
#include "mfc/RoteiroUsuario.h"
#include "ui/controls/CAdiantamentoEdit.h"
#include "ui/controls/CGridAdiantamentos.h"
#include "ui/titles/DlgAdiantamentos.h"

namespace {

constexpr WORD USUARIO = 1;
constexpr LONG SESSAO = 1;
constexpr UINT ID_CAMPO = 4101;

// The person with the most advance entries (treasury transaction 22).
constexpr char PESSOA_COM_MAIS_ADIANTAMENTOS[] =
    "SELECT pessoa, COUNT(*) AS n FROM lancamento WHERE empresa = ?1 AND transacao = 22 AND pessoa > 0"
    " GROUP BY pessoa ORDER BY n DESC, pessoa LIMIT 1";
// A customer with no advance of that transaction.
constexpr char PESSOA_SEM_ADIANTAMENTOS[] =
    "SELECT pessoa FROM titulo WHERE empresa = ?1 AND tipo = 82 AND pessoa NOT IN"
    " (SELECT pessoa FROM lancamento WHERE empresa = ?1 AND transacao = 22) ORDER BY mesano, numero LIMIT 1";

// Keeps one advance field under the main window for all openings. Abre gives it a person and
// presses F4, so the time covers the field's reading as well as the list.
class BenchLista : public BenchDialogo {
public:
  // Both persons are chosen before the field exists, and a query that finds no row throws, so a
  // bench is built only over a store that has both. Just the first column is read; the count in
  // the first query serves its ordering.
  explicit BenchLista(const ContextoBench& contexto)
      : m_contexto(contexto),
        m_pessoa(LinhaDoArmazem(contexto, PESSOA_COM_MAIS_ADIANTAMENTOS, 1)[0]),
        m_semAdiantamentos(LinhaDoArmazem(contexto, PESSOA_SEM_ADIANTAMENTOS, 1)[0])
  {
    if (!m_campo.Create("Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 110, 30),
                        &contexto.principal, ID_CAMPO))
      throw std::runtime_error("o campo de adiantamentos não foi criado");
    m_campo.Inicializa(contexto.empresa.c_str(), USUARIO, SESSAO, nullptr, nullptr);
  }
  ~BenchLista() override { m_campo.DestroyWindow(); }

  std::vector<ParametroEscolha> Escolha() const override { return {{"pessoa", m_pessoa}}; }

  // The full and the empty opening differ only in the person, which goes into both the CFRT and
  // the settlement so that they agree.
  Abertura Abre(bool cheia) override
  {
    const LONG pessoa = cheia ? m_pessoa : m_semAdiantamentos;
    QVCFRT cfrt{};
    cfrt.tipo = 'F';
    cfrt.numeroConta = pessoa;
    m_campo.SetCFRT(cfrt);
    tagREG_BAIXAPS baixa{};
    baixa.clienteFornecedor = pessoa;
    m_campo.SetBaixa(baixa);
    // CY counts ten-thousandths, so an amount of 1000 is 1000 * 10000 = 10000000.
    const CY valor = CyDe(1000 * 10000LL);
    m_campo.SetDados(valor, CY{}, valor);

    // The clock starts here, ahead of the focus change and the key.
    CronometroAbertura cronometro;
    RoteiroUsuario usuario;
    // The script must be in place before F4 is sent, because it fills in the measurement and then
    // closes the list.
    usuario.AoAbrir(CDlgAdiantamentos::IDD)
        .Executa([&](CWnd& janela) {
          auto& dlg = dynamic_cast<CDlgAdiantamentos&>(janela);
          CGridAdiantamentos& grade = *dlg.GetGrid();
          cronometro.GradePreenchida(janela, static_cast<LONG>(grade.GetRowCount()), LinhasEmVista(grade));
        })
        .Clica(IDCANCEL);
    m_campo.SetFocus();
    m_campo.SendMessage(WM_KEYDOWN, VK_F4, 1);
    // The low word is a repeat count of 1; bits 30 and 31 mark a key that was down and is now
    // released.
    m_campo.SendMessage(WM_KEYUP, VK_F4, static_cast<LPARAM>(0xC0000001u));
    // If the list never opened, the step did not run and preenchida is still false.
    return cronometro.Resultado();
  }

private:
  const ContextoBench& m_contexto;
  const LONG m_pessoa;
  const LONG m_semAdiantamentos;
  CAdiantamentoEdit m_campo;
};

}  // namespace

std::unique_ptr<BenchDialogo> BenchAdiantamentos(const ContextoBench& contexto)
{
  return std::make_unique<BenchLista>(contexto);
}
