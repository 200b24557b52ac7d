// The credit query: the customer typed and the field left, as a user does;
// the list is read then.
#include <string>

#include "BenchPorConta.h"
#include "mfc/RoteiroUsuario.h"
#include "ui/titles/CCreditoDlg.h"
#include "ui/titles/CCreditoGrid.h"

namespace {

constexpr WORD USUARIO = 1;
constexpr LONG SESSAO = 1;

// The customer whose credits and uses make the most rows.
constexpr char CLIENTE_COM_MAIS_LINHAS[] =
    "SELECT c.pessoa, COUNT(*) + COUNT(u.chave) AS linhas FROM credito c LEFT JOIN uso_credito u"
    " ON u.empresa = c.empresa AND u.chave = c.chave WHERE c.empresa = ?1 GROUP BY c.pessoa"
    " ORDER BY linhas DESC, c.pessoa LIMIT 1";
// A customer with receivables and no credit, of the account nearest to ?2
// (the field finds an account in the time its place takes).
constexpr char CLIENTE_SEM_CREDITOS[] =
    "SELECT pessoa FROM titulo WHERE empresa = ?1 AND tipo = 82 AND pessoa NOT IN"
    " (SELECT pessoa FROM credito WHERE empresa = ?1) ORDER BY abs(pessoa - ?2), pessoa LIMIT 1";

class BenchCredito : public BenchPorConta {
public:
  explicit BenchCredito(const ContextoBench& contexto)
      : BenchPorConta(contexto, CLIENTE_COM_MAIS_LINHAS, CLIENTE_SEM_CREDITOS)
  {
  }

protected:
  Abertura AbreCom(const std::optional<std::string>& chave) override
  {
    CronometroAbertura cronometro;
    CCreditoDlg dlg(&m_contexto.principal);
    dlg.Inicializa(m_contexto.empresa.c_str(), USUARIO, SESSAO, "Bench");
    RoteiroUsuario usuario;
    Roteiro& roteiro = usuario.AoAbrir(CCreditoDlg::IDD);
    if (chave) roteiro.Tecla(VK_TAB).Tecla(VK_TAB).Digita(chave->c_str()).Tecla(VK_TAB);
    roteiro
        .Executa([&](CWnd& janela) {
          cronometro.GradePreenchida(janela, static_cast<LONG>(dlg.GetGrid()->GetRowCount()));
        })
        .Clica(IDCANCEL);
    dlg.DoModal();
    return cronometro.Resultado();
  }
};

}  // namespace

std::unique_ptr<BenchDialogo> BenchConsultaCredito(const ContextoBench& contexto)
{
  return std::make_unique<BenchCredito>(contexto);
}
