/*
 * Takes one compensated title from the demo store through four scripted dialogs: its occurrences,
 * its due-date extensions, the confirmation of an edit and the error log. The title and one of its
 * settlements are looked up first, and without them nothing is opened. One receivables server is
 * created for the company and lent to the first two dialogs, which also read the title's
 * occurrences through it. Each script is registered before its dialog runs, and each part reports
 * through Conclui. A server that can't be created or read throws instead of returning false.
 */
#include "DemoOcorrencias.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "com/MemoriaTarefa.h"
#include "framework/ConverteParaBSTR.h"
#include "mfc/RoteiroUsuario.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/Clsids.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Armazem.h"
#include "ui/titles/CamposOcorrencia.h"
#include "ui/titles/DlgCompensacao.h"
#include "ui/titles/DlgConfirmacaoAlteracao.h"
#include "ui/titles/DlgLogErro.h"
#include "ui/titles/DlgOcorrencia.h"
#include "ui/titles/DlgProrrogacaoVenc.h"
#include "win32/Caminhos.h"

namespace {

namespace fs = std::filesystem;

constexpr WORD USUARIO = 1;
constexpr LONG SESSAO = 1;

// Drops the one COM reference the smart pointer holds; the object itself decides when it is
// destroyed.
struct LiberaServidor {
  void operator()(IUnknown* servidor) const { servidor->Release(); }
};
using RecPag = std::unique_ptr<IQVZR_RecPag, LiberaServidor>;

RecPag CriaRecPag(const std::string& empresa)
{
  IQVZR_RecPag* servidor = nullptr;
  if (FAILED(CoCreateInstance(CLSID_QVZR_RecPag, nullptr, CLSCTX_INPROC_SERVER, IID_IQVZR_RecPag,
                              reinterpret_cast<void**>(&servidor))))
    throw std::runtime_error("o servidor de contas a receber/pagar não foi criado");
  // Ownership is taken before Inicializa is called, so the throw below still releases the server.
  RecPag recPag(servidor);
  const BstrPtr bstrEmpresa(ConverteParaBSTR(empresa.c_str()));
  if (FAILED(recPag->Inicializa(bstrEmpresa.get(), USUARIO, SESSAO)))
    throw std::runtime_error("o servidor de contas a receber/pagar não foi inicializado");
  return recPag;
}

// The receivable the first compensation settled, and one of its settlements.
struct TituloDemo {
  tagREG_RECPAGPS titulo;
  tagREG_BAIXAPS baixa;
};

// Follows the store's links backwards: the second side of compensation 1 gives a settlement's key,
// and the settlement gives the number of the title it settled. A missing link at any step yields
// no title, which the caller reports as a demo without compensation.
std::optional<TituloDemo> TituloCompensado(const ContextoDemo& contexto)
{
  const Armazem armazem(contexto.dados);
  const ArmazemRecPag recPag(armazem.Db(), contexto.empresa);
  const std::vector<REG_PONTEIRO_PS> lado = recPag.LeOperacao(TipoOperacao::Compensacao, 1, LadoOperacao::Segundo);
  if (lado.empty()) return std::nullopt;
  const std::optional<tagREG_BAIXAPS> baixa = recPag.LeBaixa(lado.front().mesAno, lado.front().numero);
  if (!baixa) return std::nullopt;
  const std::optional<tagREG_RECPAGPS> titulo = recPag.LeTitulo(baixa->mesAno, baixa->numeroTitulo);
  if (!titulo) return std::nullopt;
  return TituloDemo{*titulo, *baixa};
}

// The title's occurrences as the server lists them, freed with their texts.
class OcorrenciasLidas {
public:
  OcorrenciasLidas(IQVZR_RecPag& servidor, const tagREG_RECPAGPS& titulo)
  {
    if (FAILED(servidor.GetOcorrencia_1(MesAnoDaData(titulo.emissao), titulo.numero, nullptr, &m_bloco)))
      throw std::runtime_error("as ocorrências do título não foram lidas");
  }
  ~OcorrenciasLidas()
  {
    // The order matters: the texts are reached through the array and the array through the block,
    // so they are freed in that order.
    if (m_bloco == nullptr) return;
    for (WORD i = 0; i < Quantidade(); ++i) {
      BstrSlot texto;
      // The text's slot begins at byte 14 of the record's raw bytes. Copying it out with memcpy
      // avoids reading a pointer from an address that may not be aligned for it.
      std::memcpy(&texto, Itens()[i].bytes + 14, sizeof texto);
      texto.Libera();
    }
    // Solta hands the array's pointer over, so the block no longer holds it when the block itself
    // is freed.
    CoTaskMemFree(m_bloco->itens.Solta());
    CoTaskMemFree(m_bloco);
  }
  OcorrenciasLidas(const OcorrenciasLidas&) = delete;
  OcorrenciasLidas& operator=(const OcorrenciasLidas&) = delete;

  WORD Quantidade() const { return m_bloco != nullptr ? m_bloco->quantidade : 0; }
  const tagREG_OCORRENCIA_1_PS* Itens() const { return m_bloco != nullptr ? m_bloco->itens.Resolve() : nullptr; }

private:
  BLOCO_LISTA<tagREG_OCORRENCIA_1_PS>* m_bloco = nullptr;
};

// Prints each script failure to the error output, then accepts the dialog only if it ended as
// expected and the script had no failures. Call it after the dialog has run, since failures gather
// in the script while it runs.
bool Conclui(const RoteiroUsuario& usuario, bool certo)
{
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());
  return certo && usuario.Falhas().empty();
}

bool Ocorrencias(const ContextoDemo& contexto, const TituloDemo& demo, IQVZR_RecPag& servidor)
{
  // Declared before the dialog and so destroyed after it, which keeps the array given to
  // SetOcorrencias alive as long as the dialog.
  const OcorrenciasLidas lidas(servidor, demo.titulo);
  // Finds the position of the first compensation in the list. It is also the number of times the
  // script must click next from the first occurrence: at position 2, two clicks.
  WORD compensacao = 0;
  while (compensacao < lidas.Quantidade() && TipoOcorrencia(lidas.Itens()[compensacao]) != OCORRENCIA_COMPENSACAO)
    ++compensacao;

  CDlgOcorrencia dlg(&contexto.principal);
  dlg.Inicializa(CString(contexto.empresa.c_str()), USUARIO, SESSAO, FALSE);
  dlg.SetPonteiroRecPag(&servidor);
  dlg.SetTitulo(demo.titulo);
  dlg.SetOcorrencias(lidas.Quantidade(), lidas.Itens());
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo("ocorrencias", "Ocorrências de um título");
  RoteiroUsuario usuario;
  Roteiro& roteiro = usuario.AoAbrir(CDlgOcorrencia::IDD);
  roteiro.Executa(galeria.Passo("Abre as ocorrências do título: a primeira aparece"))
      .Clica(CDlgOcorrencia::IDC_NV_ULTIMO)
      .Executa(galeria.Passo("Clica em \">>\": a última ocorrência"))
      .Clica(CDlgOcorrencia::IDC_NV_PRIMEIRO);
  for (WORD i = 0; i < compensacao; ++i) roteiro.Clica(CDlgOcorrencia::IDC_NV_PROXIMO);
  roteiro.Executa(galeria.Passo("Volta ao início e avança até a compensação: \"Detalhes\" fica habilitado"))
      .Clica(CDlgOcorrencia::IDC_DETALHES)
      .Clica(IDOK);
  // Belongs to the dialog that opens from inside the first one. It has to be registered now,
  // because the DoModal below doesn't return until the outer dialog has closed.
  usuario.AoAbrir(CDlgCompensacao::IDD)
      .Executa(galeria.Passo("Clica em \"Detalhes\": a compensação guardada abre com os dois lados"))
      .Clica(IDCANCEL);
  const bool certo = dlg.DoModal() == IDOK;
  galeria.AdicionaPasso(fs::path(), "Clica em OK: o diálogo se fecha sem gravar nada");
  return Conclui(usuario, certo);
}

// Runs the extension dialog twice: first with an empty list and a proposed date, to record a new
// extension, then with a list built from the title's occurrences, to browse and delete.
bool Prorrogacao(const ContextoDemo& contexto, const TituloDemo& demo, IQVZR_RecPag& servidor)
{
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo("prorrogacao", "Prorrogação de Vencimento");
  bool certo = true;
  {
    CDlgProrrogacaoVenc dlg(&contexto.principal);
    LISTA_PRORROGACOES nenhuma{};
    // Dates are day counts in a WORD, so adding 15 proposes a due date 15 days after the current
    // one.
    dlg.SetDados(CString(contexto.empresa.c_str()), USUARIO, SESSAO, demo.titulo, &nenhuma, demo.titulo.vencimento,
                 static_cast<WORD>(demo.titulo.vencimento + 15));
    RoteiroUsuario usuario;
    usuario.AoAbrir(CDlgProrrogacaoVenc::IDD)
        .Executa(galeria.Passo("Abre a prorrogação com o novo vencimento proposto, 15 dias depois"))
        .Clica(CDlgProrrogacaoVenc::IDC_DESCRICAO)
        .Digita("Pedido do cliente por telefone")
        .Executa(galeria.Passo("Digita a descrição"))
        .Clica(IDOK);
    // Conclui stands on the left of && so that the failures are printed even when an earlier run
    // has already failed.
    certo = Conclui(usuario, dlg.DoModal() == IDOK) && certo;
    tagREG_OCORRENCIA_PS ocorrencia = dlg.GetOcorrencia();
    // The returned record carries its own description text, which is released here because nothing
    // else in this demo takes it over.
    ocorrencia.descricao.Libera();
    galeria.AdicionaPasso(fs::path(), "Clica em OK: a prorrogação vai para o sistema que a grava");
  }

  // The extensions recorded on the title, the second one deleted before.
  const OcorrenciasLidas lidas(servidor, demo.titulo);
  std::vector<tagREG_OCORRENCIA_PS> prorrogacoes;
  // Each extension starts where the one before ended. With a due date of day 100, the first goes
  // from 100 to 110 with interest and fine from 111, and the second from 110 to 120 with both from
  // 121.
  WORD vencimento = demo.titulo.vencimento;
  for (WORD i = 0; i < lidas.Quantidade(); ++i) {
    const tagREG_OCORRENCIA_1_PS& lida = lidas.Itens()[i];
    if (TipoOcorrencia(lida) != OCORRENCIA_PRORROGACAO) continue;
    tagREG_OCORRENCIA_PS p{};
    p.numero = demo.titulo.numero;
    p.mesAno = MesAnoDaData(demo.titulo.emissao);
    p.dataOcorrencia = DataOcorrencia(lida);
    p.data = vencimento;
    vencimento = static_cast<WORD>(vencimento + 10);
    p.novoVencimento = vencimento;
    p.inicioJuros = static_cast<WORD>(vencimento + 1);
    p.inicioMulta = static_cast<WORD>(vencimento + 1);
    p.marca = 1;
    // The text is copied because the original belongs to lidas, which frees it on its own. The
    // copies are released at the end of the function.
    p.descricao.Guarda(SysAllocString(MotivoOcorrencia(lida)));
    prorrogacoes.push_back(p);
  }
  if (prorrogacoes.size() > 1) prorrogacoes[1].excluida = 'S';
  LISTA_PRORROGACOES lista{};
  lista.quantidade = static_cast<WORD>(prorrogacoes.size());
  // The list only borrows the vector's storage. The vector must not grow from here on, or the
  // pointer would go stale.
  lista.itens.Guarda(prorrogacoes.data());
  {
    CDlgProrrogacaoVenc dlg(&contexto.principal);
    dlg.SetDados(CString(contexto.empresa.c_str()), USUARIO, SESSAO, demo.titulo, &lista, 0, 0);
    RoteiroUsuario usuario;
    // Answers the message box that asks to confirm the deletion; without a prepared answer the
    // script could not get past it.
    usuario.RespondeCaixa(IDOK);
    usuario.AoAbrir(CDlgProrrogacaoVenc::IDD)
        .Executa(galeria.Passo("Abre as prorrogações gravadas: a excluída antes não conta"))
        .Clica(CDlgProrrogacaoVenc::IDC_NV_PROXIMO)
        .Executa(galeria.Passo("Clica em \">\": pula a excluída"))
        .Clica(CDlgProrrogacaoVenc::IDC_EXCLUIR)
        .Executa(galeria.Passo("Clica em Excluir e confirma: resta uma prorrogação"))
        .Clica(IDOK);
    certo = Conclui(usuario, dlg.DoModal() == IDOK) && certo;
  }
  // Takes the borrowed pointer out of the list, since the memory belongs to the vector and must
  // not be freed through the list. The dialog is already destroyed here, so the texts can go next.
  lista.itens.Solta();
  for (tagREG_OCORRENCIA_PS& p : prorrogacoes) p.descricao.Libera();
  return certo;
}

bool Confirmacao(const ContextoDemo& contexto, const TituloDemo& demo)
{
  tagREG_RECPAGPS editado = demo.titulo;
  // The amount is in ten-thousandths, so 1500000 adds 150,00.
  editado.valorTitulo.int64 += 1500000;
  editado.vencimento = static_cast<WORD>(editado.vencimento + 7);
  // Branch 1 becomes 2 and any other becomes 1, so the edited copy differs whatever the title's
  // branch was.
  editado.filial = static_cast<WORD>(editado.filial == 1 ? 2 : 1);
  std::strcat(editado.numeroTitulo, "A");
  CDlgConfirmacaoAlteracao dlg(&contexto.principal);
  dlg.Inicializa(CString(contexto.empresa.c_str()), USUARIO, SESSAO);
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo("confirmacao", "Confirmação de Alteração");
  RoteiroUsuario usuario;
  usuario.AoAbrir(CDlgConfirmacaoAlteracao::IDD)
      .Executa(galeria.Passo("O título editado é comparado: as alterações aparecem, a última primeiro"))
      .Clica(CDlgConfirmacaoAlteracao::IDC_PEDIR_CONFIRMACAO)
      .Executa(galeria.Passo("Desmarca \"Pedir confirmação de alteração\""))
      .Clica(IDOK);
  // Confirma opens the dialog itself and compares the two records; 1 is the answer expected after
  // the script's OK.
  const bool certo = dlg.Confirma(demo.titulo, editado) == 1;
  galeria.AdicionaPasso(fs::path(), "Clica em OK: a alteração é confirmada e a preferência guardada");
  return Conclui(usuario, certo);
}

bool LogErro(const ContextoDemo& contexto, const TituloDemo& demo)
{
  CDlgLogErro log(CString(contexto.empresa.c_str()), "zr", 4, &contexto.principal);
  log.SetSessao(USUARIO, SESSAO);
  log.AdicionaErro(demo.baixa, CString("Conta bancária sem saldo para a data"));
  log.AdicionaErro(demo.titulo, CString("Título já baixado por outro usuário"));
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo("log_erro", "Log de erros");
  const fs::path copia = galeria.Pasta() / "log_erro" / "detalhes.htm";
  RoteiroUsuario usuario;
  usuario.AoAbrir(CDlgLogErro::IDD)
      .Executa(galeria.Passo("A baixa de dois registros falhou: o aviso aparece"))
      .Clica(CDlgLogErro::IDC_DETALHES)
      .Executa([&](CWnd& janela) {
        // The copy is made inside the step, while the dialog is open, because the temporary page
        // is deleted when it closes. The captured locals are still alive, as the step runs within
        // DoModal below.
        const CString pagina = dynamic_cast<CDlgLogErro&>(janela).GetCaminhoPagina();
        std::error_code erro;
        if (const std::optional<std::string> linux = ParaCaminhoLinux(pagina.Texto()))
          fs::copy_file(*linux, copia, fs::copy_options::overwrite_existing, erro);
        galeria.AdicionaPasso(copia.filename(), "Clica em \"Detalhes...\": a página com os erros (detalhes.htm)");
      })
      .Clica(IDOK);
  const bool certo = log.DoModal() == IDOK;
  galeria.AdicionaPasso(fs::path(), "Clica em OK: o diálogo se fecha e a página temporária é apagada");
  return Conclui(usuario, certo);
}

}  // namespace

bool DemoOcorrencias(const ContextoDemo& contexto)
{
  const std::optional<TituloDemo> demo = TituloCompensado(contexto);
  if (!demo) {
    std::fprintf(stderr, "ocorrências: o demo não tem compensação\n");
    return false;
  }
  const RecPag servidor = CriaRecPag(contexto.empresa);
  // Each call stands to the left of && certo, so every dialog runs and gets its pictures even
  // after an earlier one failed.
  bool certo = Ocorrencias(contexto, *demo, *servidor);
  certo = Prorrogacao(contexto, *demo, *servidor) && certo;
  certo = Confirmacao(contexto, *demo) && certo;
  return LogErro(contexto, *demo) && certo;
}
