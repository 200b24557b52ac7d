// The cheques received: F4 in the cheque value field of a payment, as a
// user presses it; the field reads the open cheques and opens the dialog to
// pick from them. Without rows: the dialog opened over none.
#include <stdexcept>

#include "BenchDialogo.h"
#include "mfc/RoteiroUsuario.h"
#include "ui/controls/CChequeTerceiroEdit.h"
#include "ui/controls/CGridChequeTerceiro.h"
#include "ui/treasury/DlgChequeTerceiro.h"

namespace {

constexpr WORD USUARIO = 1;
constexpr LONG SESSAO = 1;
constexpr UINT ID_CAMPO = 4102;

class BenchCheques : public BenchDialogo {
public:
  explicit BenchCheques(const ContextoBench& contexto) : m_contexto(contexto)
  {
    if (!m_campo.Create("Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 40, 110, 60),
                        &contexto.principal, ID_CAMPO))
      throw std::runtime_error("o campo de cheques não foi criado");
    m_campo.Inicializa(contexto.empresa.c_str(), USUARIO, SESSAO);
  }
  ~BenchCheques() override { m_campo.DestroyWindow(); }

  std::vector<ParametroEscolha> Escolha() const override { return {}; }

  Abertura Abre(bool cheia) override
  {
    CronometroAbertura cronometro;
    RoteiroUsuario usuario;
    usuario.AoAbrir(CDlgChequeTerceiro::IDD)
        .Executa([&](CWnd& janela) {
          auto& dlg = dynamic_cast<CDlgChequeTerceiro&>(janela);
          cronometro.GradePreenchida(janela, dlg.GetQuantidadeCheques());
        })
        .Clica(IDCANCEL);
    if (cheia) {
      m_campo.SetFocus();
      m_campo.SendMessage(WM_KEYDOWN, VK_F4, 1);
      m_campo.SendMessage(WM_KEYUP, VK_F4, static_cast<LPARAM>(0xC0000001u));
    } else {
      CDlgChequeTerceiro dlg(&m_contexto.principal);
      dlg.Inicializa(CString(m_contexto.empresa.c_str()), USUARIO, SESSAO, 1);
      dlg.SetModoCT(CDlgChequeTerceiro::MODO_SELECAO);
      dlg.DoModal();
    }
    return cronometro.Resultado();
  }

private:
  const ContextoBench& m_contexto;
  CChequeTerceiroEdit m_campo;
};

}  // namespace

std::unique_ptr<BenchDialogo> BenchChequeTerceiro(const ContextoBench& contexto)
{
  return std::make_unique<BenchCheques>(contexto);
}
