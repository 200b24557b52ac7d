// The settlements of a title, as the settlement screen asks for them with
// the title read and its server at hand.
#include <stdexcept>

#include "EscolhasArmazem.h"
#include "com/BstrPtr.h"
#include "framework/CInterfacePtr.h"
#include "framework/ConverteParaBSTR.h"
#include "mfc/CListCtrl.h"
#include "mfc/RoteiroUsuario.h"
#include "ui/titles/DlgConsultaBaixas.h"

namespace {

constexpr WORD USUARIO = 1;
constexpr LONG SESSAO = 1;

// The receivable with the most settlements, and one with none.
constexpr char TITULO_COM_MAIS_BAIXAS[] =
    "SELECT b.mesano, b.numero, COUNT(*) AS n FROM baixa b JOIN titulo t ON t.empresa = b.empresa"
    " AND t.mesano = b.mesano AND t.numero = b.numero WHERE b.empresa = ?1 AND t.tipo = 82"
    " GROUP BY b.mesano, b.numero ORDER BY n DESC, b.mesano, b.numero LIMIT 1";
// The ordering with LIMIT 1 picks the earliest mesano and numero, so the same store gives the same
// title on each run.
constexpr char TITULO_SEM_BAIXAS[] =
    "SELECT t.mesano, t.numero FROM titulo t WHERE t.empresa = ?1 AND t.tipo = 82 AND NOT EXISTS"
    " (SELECT 1 FROM baixa b WHERE b.empresa = t.empresa AND b.mesano = t.mesano AND b.numero = t.numero)"
    " ORDER BY t.mesano, t.numero LIMIT 1";

using RecPagPtr = CInterfacePtr<IQVZR_RecPag, IID_IQVZR_RecPag>;

// Creates the server and reads both titles once, in the constructor, so that an opening times the
// dialog and not this preparation.
class BenchBaixas : public BenchDialogo {
public:
  // The order matters: the keys come from the store first, then the server is created and
  // initialised, and only then can LeTitulo use it. A failure at any of these steps throws, so no
  // half-prepared bench is left.
  explicit BenchBaixas(const ContextoBench& contexto)
      : m_contexto(contexto),
        m_chaveCheia(LinhaDoArmazem(contexto, TITULO_COM_MAIS_BAIXAS, 2)),
        m_chaveVazia(LinhaDoArmazem(contexto, TITULO_SEM_BAIXAS, 2))
  {
    if (FAILED(m_recPag.CreateInstance(CLSID_QVZR_RecPag, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO)))
      throw std::runtime_error("o servidor de contas a receber/pagar não foi criado");
    const BstrPtr empresa(ConverteParaBSTR(contexto.empresa.c_str()));
    if (FAILED(m_recPag->Inicializa(empresa.get(), USUARIO, SESSAO)))
      throw std::runtime_error("o servidor de contas a receber/pagar não foi inicializado");
    m_cheio = LeTitulo(m_chaveCheia);
    m_vazio = LeTitulo(m_chaveVazia);
  }

  std::vector<ParametroEscolha> Escolha() const override
  {
    return {{"mesano", m_chaveCheia[0]}, {"numero", m_chaveCheia[1]}};
  }

  // The clock starts before the dialog object is built and stops in the scripted step, which must
  // be registered before ConsultaBaixas opens the window.
  Abertura Abre(bool cheia) override
  {
    CronometroAbertura cronometro;
    CDlgConsultaBaixas dlg(&m_contexto.principal);
    RoteiroUsuario usuario;
    usuario.AoAbrir(CDlgConsultaBaixas::IDD)
        .Executa([&](CWnd& janela) {
          // No count of rows in view is passed, so emVista takes the full count: 12 items give
          // linhas 12 and emVista 12.
          const auto* lista = static_cast<CListCtrl*>(janela.GetDlgItem(CDlgConsultaBaixas::IDC_LISTA));
          cronometro.GradePreenchida(janela, lista->GetItemCount());
        })
        .Clica(IDCANCEL);
    tagREG_BAIXAPS baixa{};
    dlg.ConsultaBaixas(CDlgConsultaBaixas::TITULO_RECEBER, cheia ? m_cheio : m_vazio, baixa, m_recPag,
                       m_contexto.empresa.c_str());
    return cronometro.Resultado();
  }

private:
  // Takes the key as the queries give it, mesano at 0 and numero at 1, while BuscaTitulo wants the
  // number first. The cast keeps 16 bits, so mesano must not exceed 65535.
  tagREG_RECPAGPS LeTitulo(const std::vector<LONG>& chave)
  {
    tagREG_RECPAGPS titulo{};
    BSTR complemento = nullptr;
    const HRESULT lido = m_recPag->BuscaTitulo(chave[1], static_cast<WORD>(chave[0]), &titulo, &complemento);
    // Takes ownership of the returned string before the result is checked, so it is released on
    // the throwing path too.
    const BstrPtr dono(complemento);
    if (FAILED(lido)) throw std::runtime_error("o título escolhido não foi lido");
    return titulo;
  }

  // Held by reference: the context must outlive the bench.
  const ContextoBench& m_contexto;
  const std::vector<LONG> m_chaveCheia;
  const std::vector<LONG> m_chaveVazia;
  RecPagPtr m_recPag;
  tagREG_RECPAGPS m_cheio{};
  tagREG_RECPAGPS m_vazio{};
};

}  // namespace

std::unique_ptr<BenchDialogo> BenchConsultaBaixas(const ContextoBench& contexto)
{
  return std::make_unique<BenchBaixas>(contexto);
}
