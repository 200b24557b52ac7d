/*
 * Settles receivables against payables of one party through the compensation dialog, with a
 * scripted user who types the reason, prints and confirms. The dialog talks to a wrapper around
 * the receivables and payables server, which notes the files the print hands over. After the
 * dialog closes, its record is read back and dumped as text and bytes, and the noted files are
 * fetched from the store and copied beside the pictures. Success depends on the dialog result and
 * the script, not on those written files.
 */
#include "DemoCompensacao.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "GruposDemo.h"
#include "RecPagAnotado.h"
#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "mfc/RoteiroUsuario.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Armazem.h"
#include "ui/titles/DlgCompensacao.h"
#include "win32/CodePage.h"

namespace {

constexpr WORD USUARIO = 1;
constexpr LONG SESSAO = 1;
constexpr int TITULOS_POR_LADO = 3;
constexpr char MOTIVO[] = "Acordo de compensação entre cliente e fornecedor";
// The dialog's folder in the gallery.
constexpr char SUBPASTA[] = "compensacao";

namespace fs = std::filesystem;

// Text of the system (Windows-1252) for the terminal.
std::string Terminal(std::string_view texto) { return Cp1252ParaUtf8(texto); }

// The caller owns the returned string and must free it.
BSTR NovoBstr(const std::string& texto)
{
  const std::u16string largo = Cp1252ParaUtf16(texto);
  return SysAllocStringLen(largo.c_str(), static_cast<UINT>(largo.size()));
}

// Splits the compact date and pads it, so 5 March 2026 reads "05/03/2026".
std::string Data(WORD data)
{
  WORD dia = 0, mes = 0, ano = 0;
  DesmontaDataCompacta(data, &dia, &mes, &ano);
  char texto[32];
  std::snprintf(texto, sizeof texto, "%02u/%02u/%04u", dia, mes, ano);
  return texto;
}

void GravaRegistro(const fs::path& arquivo, INT_PTR resultado, const tagREG_COMPENSACAOPS& registro)
{
  std::ofstream saida(arquivo, std::ios::binary);
  // The reason may resolve to null, which is written as empty text. Its length is taken from the
  // BSTR and not from a terminator.
  const BSTR motivo = registro.motivo.Resolve();
  saida << "DoModal: " << (resultado == IDOK ? "IDOK" : resultado == IDCANCEL ? "IDCANCEL" : "outro") << "\n"
        << "Data: " << Data(registro.data) << "\n"
        << "Motivo: " << (motivo != nullptr ? Terminal(Utf16ParaCp1252(std::u16string_view(motivo, SysStringLen(motivo)))) : "")
        << "\nBytes (52):";
  // Views the record as raw bytes to show its exact layout. A new row starts at every index
  // divisible by 16, so 52 bytes give three rows of 16 and one of 4.
  const auto* bytes = reinterpret_cast<const unsigned char*>(&registro);
  for (std::size_t i = 0; i < sizeof registro; ++i) {
    // Exactly enough for a space, two digits and the terminator.
    char hexa[4];
    std::snprintf(hexa, sizeof hexa, " %02X", bytes[i]);
    saida << (i % 16 == 0 ? "\n " : "") << hexa;
  }
  saida << "\n(data nos bytes 12-13, motivo no 14-17 como handle; os demais zerados)\n";
}

// The files the print handed to the server, as the server stored them,
// each under its name with ".txt" in place of the temporary ".tmp".
void GravaRelatoriosEntregues(const std::string& dados, const std::string& empresa, const RecPagAnotado& anotado,
                              const fs::path& pasta)
{
  // Opens the store by itself instead of asking the server, so the copy shows what was really
  // stored.
  const Armazem armazem(dados);
  const ArmazemRecPag recPag(armazem.Db(), empresa);
  for (const std::string& nome : anotado.Arquivos()) {
    // A noted name without stored content is skipped, and the others are still copied.
    const std::optional<std::string> conteudo = recPag.LeArquivo(nome);
    if (!conteudo) continue;
    const fs::path copia = pasta / fs::path(nome).replace_extension(".txt");
    std::ofstream(copia, std::ios::binary) << *conteudo;
    // The piece count is the total for the whole print, so it repeats unchanged on each file's
    // line.
    std::printf("  %s: %s (%zu bytes, %zu %s)\n", Terminal("relatório entregue ao servidor").c_str(), copia.c_str(),
                conteudo->size(), anotado.Pecas().size(), Terminal("peça(s)").c_str());
  }
}

struct LiberaServidor {
  void operator()(IUnknown* servidor) const { servidor->Release(); }
};
using RecPag = std::unique_ptr<IQVZR_RecPag, LiberaServidor>;

// The receivables/payables server of the store, initialised for the company.
RecPag CriaRecPag(const std::string& empresa)
{
  // Ownership passes to the smart pointer before Inicializa, so the throw after a failed start
  // still releases the server. A caller never gets a null pointer.
  IQVZR_RecPag* servidor = nullptr;
  if (FAILED(CoCreateInstance(CLSID_QVZR_RecPag, nullptr, CLSCTX_INPROC_SERVER, IID_IQVZR_RecPag,
                              reinterpret_cast<void**>(&servidor))))
    throw std::runtime_error("o servidor de contas a receber/pagar não foi criado");
  RecPag recPag(servidor);
  const BstrPtr bstrEmpresa(NovoBstr(empresa));
  if (FAILED(recPag->Inicializa(bstrEmpresa.get(), USUARIO, SESSAO)))
    throw std::runtime_error("o servidor de contas a receber/pagar não foi inicializado");
  return recPag;
}

}  // namespace

bool DemoCompensacao(const ContextoDemo& contexto)
{
  GruposDemo grupos = LeGruposDemo(contexto.dados, contexto.empresa, TITULOS_POR_LADO, HojeDemo());
  std::printf("%s %ld: %d %s, %d %s\n", Terminal("Compensação de").c_str(), static_cast<long>(grupos.pessoa),
              grupos.receber.GetQtdeBaixas(), Terminal("título(s) a receber").c_str(), grupos.pagar.GetQtdeBaixas(),
              Terminal("a pagar").c_str());
  // Declared before the wrapper and the dialog, and therefore destroyed after both, since they
  // hold only plain pointers.
  const RecPag servidor = CriaRecPag(contexto.empresa);
  RecPagAnotado anotado(servidor.get());

  // The host's calling order.
  CDlgCompensacao dlg(&contexto.principal);
  dlg.Inicializa(CString(contexto.empresa.c_str()), USUARIO, SESSAO, FALSE);
  dlg.SetPonteiroRecPag(&anotado);
  dlg.SetDados(grupos.receber, grupos.pagar);

  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo(SUBPASTA, "Baixa por Compensação");
  const std::string digitado = std::string("Clica no motivo e digita \"") + MOTIVO + "\"";
  RoteiroUsuario usuario;
  // Printing comes before OK because it needs the dialog open, and it is this step that gives the
  // wrapper the names used later.
  usuario.AoAbrir(CDlgCompensacao::IDD)
      .Executa(galeria.Passo("Abre a baixa por compensação de títulos a receber e a pagar"))
      .Clica(CDlgCompensacao::IDC_MOTIVO)
      .Digita(MOTIVO)
      .Executa(galeria.Passo(digitado))
      .Clica(CDlgCompensacao::IDC_IMPRIMIR)
      .Executa(galeria.Passo("Clica em Imprimir: o relatório vai para o servidor e abre no visualizador"))
      .Clica(IDOK);
  const INT_PTR resultado = dlg.DoModal();
  galeria.AdicionaPasso(fs::path(), "Clica em OK: a compensação é confirmada e o diálogo se fecha");
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());

  const fs::path pasta = galeria.Pasta() / SUBPASTA;
  tagREG_COMPENSACAOPS registro{};
  // The record is taken after DoModal, while the dialog object still exists.
  dlg.GetRegistroCompensacao(registro);
  GravaRegistro(pasta / "registro.txt", resultado, registro);
  std::printf("  registro lido de volta: %s\n", (pasta / "registro.txt").c_str());
  // The reason read back belongs to this function and is released only after GravaRegistro has
  // resolved and written it.
  registro.motivo.Libera();

  GravaRelatoriosEntregues(contexto.dados, contexto.empresa, anotado, pasta);
  return resultado == IDOK && usuario.Falhas().empty();
}
