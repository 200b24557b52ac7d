// The advance query: "Fornecedor" picked, the account typed and the field
// left, as a user does; the advances are read then.
#include <string>

#include "BenchPorConta.h"
#include "mfc/RoteiroUsuario.h"
#include "ui/controls/CGridConsultaAdiantamento.h"
#include "ui/titles/DlgConsultaAdiantamento.h"

namespace {

constexpr WORD USUARIO = 1;
constexpr LONG SESSAO = 1;

// The supplier with the most advance entries (treasury transaction 5).
constexpr char FORNECEDOR_COM_MAIS_ADIANTAMENTOS[] =
    "SELECT pessoa, COUNT(*) AS n FROM lancamento WHERE empresa = ?1 AND transacao = 5 AND pessoa > 0"
    " GROUP BY pessoa ORDER BY n DESC, pessoa LIMIT 1";

class BenchConsulta : public BenchPorConta {
public:
  explicit BenchConsulta(const ContextoBench& contexto) : BenchPorConta(contexto, FORNECEDOR_COM_MAIS_ADIANTAMENTOS) {}

protected:
  Abertura AbreCom(const std::optional<std::string>& chave) override
  {
    CronometroAbertura cronometro;
    CDlgConsultaAdiantamento dlg(&m_contexto.principal);
    dlg.Inicializa(m_contexto.empresa.c_str(), USUARIO, SESSAO, 0);
    RoteiroUsuario usuario;
    Roteiro& roteiro = usuario.AoAbrir(CDlgConsultaAdiantamento::IDD);
    if (chave)
      roteiro.Clica(CDlgConsultaAdiantamento::IDC_FORNECEDOR)
          .Clica(CDlgConsultaAdiantamento::IDC_CONTA)
          .Digita(chave->c_str())
          .Tecla(VK_TAB);
    roteiro.Executa([&](CWnd& janela) { cronometro.GradePreenchida(janela, dlg.GetQuantidadeLinhas()); })
        .Clica(IDCANCEL);
    dlg.DoModal();
    return cronometro.Resultado();
  }
};

}  // namespace

std::unique_ptr<BenchDialogo> BenchConsultaAdiantamento(const ContextoBench& contexto)
{
  return std::make_unique<BenchConsulta>(contexto);
}
