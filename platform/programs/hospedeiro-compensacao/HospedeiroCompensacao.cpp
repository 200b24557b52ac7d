// A host program of the Calvimo library: it settles receivables against
// payables of the store by compensation, as the suite's hosts call the
// dialog (constructor, Inicializa, SetPonteiroRecPag, SetDados, DoModal,
// GetRegistroCompensacao), with a scripted user in place of a person. After
// each step of the user it writes a picture of the dialog (PNG for people,
// SVG for diffs) into the output folder; at the end it writes the record
// read back and the report the print handed to the server.
//
//   TRAVESSOL_DADOS=build/demo/dados.sqlite3 hospedeiro-compensacao build/demo/compensacao [DEMO]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "GruposDemo.h"
#include "RecPagAnotado.h"
#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "com/Inicializacao.h"
#include "mfc/CWinThread.h"
#include "mfc/Retrato.h"
#include "mfc/RoteiroUsuario.h"
#include "servers/Servidores.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Armazem.h"
#include "ui/resources/RecursosCalvimo.h"
#include "ui/titles/DlgCompensacao.h"
#include "win32/CodePage.h"

namespace {

constexpr WORD USUARIO = 1;
constexpr LONG SESSAO = 1;
constexpr int TITULOS_POR_LADO = 3;
constexpr char MOTIVO[] = "Acordo de compensação entre cliente e fornecedor";

namespace fs = std::filesystem;

// Text of the system (Windows-1252) for the terminal.
std::string Terminal(std::string_view texto) { return Cp1252ParaUtf8(texto); }

BSTR NovoBstr(const std::string& texto)
{
  const std::u16string largo = Cp1252ParaUtf16(texto);
  return SysAllocStringLen(largo.c_str(), static_cast<UINT>(largo.size()));
}

// The pictures of the dialog, numbered in the order of the steps.
class Retratos {
public:
  explicit Retratos(fs::path pasta) : m_pasta(std::move(pasta)) {}

  std::function<void(CWnd&)> Passo(std::string nome)
  {
    return [this, nome](CWnd& janela) {
      char prefixo[16];
      std::snprintf(prefixo, sizeof prefixo, "%02d-", ++m_passo);
      const fs::path base = m_pasta / (prefixo + nome);
      std::ofstream(base.string() + ".svg", std::ios::binary) << RetratoSvg(janela.m_hWnd);
      if (!GravaRetratoPng(janela.m_hWnd, base.string() + ".png"))
        std::fprintf(stderr, "%s %s.png\n", Terminal("não foi possível gravar").c_str(), base.c_str());
      std::printf("  passo %d: %s.png\n", m_passo, base.c_str());
    };
  }

private:
  fs::path m_pasta;
  int m_passo = 0;
};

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
  const BSTR motivo = registro.motivo.Resolve();
  saida << "DoModal: " << (resultado == IDOK ? "IDOK" : resultado == IDCANCEL ? "IDCANCEL" : "outro") << "\n"
        << "Data: " << Data(registro.data) << "\n"
        << "Motivo: " << (motivo != nullptr ? Terminal(Utf16ParaCp1252(std::u16string_view(motivo, SysStringLen(motivo)))) : "")
        << "\nBytes (52):";
  const auto* bytes = reinterpret_cast<const unsigned char*>(&registro);
  for (std::size_t i = 0; i < sizeof registro; ++i) {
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
  const Armazem armazem(dados);
  const ArmazemRecPag recPag(armazem.Db(), empresa);
  for (const std::string& nome : anotado.Arquivos()) {
    const std::optional<std::string> conteudo = recPag.LeArquivo(nome);
    if (!conteudo) continue;
    const fs::path copia = pasta / fs::path(nome).replace_extension(".txt");
    std::ofstream(copia, std::ios::binary) << *conteudo;
    std::printf("  %s: %s (%zu bytes, %zu %s)\n", Terminal("relatório entregue ao servidor").c_str(), copia.c_str(),
                conteudo->size(), anotado.Pecas().size(), Terminal("peça(s)").c_str());
  }
}

int Executa(const fs::path& pasta, const std::string& empresa)
{
  const char* const dados = std::getenv("TRAVESSOL_DADOS");
  if (dados == nullptr) throw std::runtime_error("TRAVESSOL_DADOS não está definido");
  fs::create_directories(pasta);

  CWinApp aplicacao("Hospedeiro");
  const RecursosDoModulo recursos(TabelaCalvimo());
  RegistraServidores();
  GruposDemo grupos = LeGruposDemo(dados, empresa, TITULOS_POR_LADO, HojeDemo());
  std::printf("%s %ld: %d %s, %d %s\n", Terminal("Compensação de").c_str(), static_cast<long>(grupos.pessoa),
              grupos.receber.GetQtdeBaixas(),
              Terminal("título(s) a receber").c_str(), grupos.pagar.GetQtdeBaixas(), Terminal("a pagar").c_str());

  IQVZR_RecPag* servidor = nullptr;
  if (FAILED(CoCreateInstance(CLSID_QVZR_RecPag, nullptr, CLSCTX_INPROC_SERVER, IID_IQVZR_RecPag,
                              reinterpret_cast<void**>(&servidor))))
    throw std::runtime_error("o servidor de contas a receber/pagar não foi criado");
  const BstrPtr bstrEmpresa(NovoBstr(empresa));
  if (FAILED(servidor->Inicializa(bstrEmpresa.get(), USUARIO, SESSAO))) {
    servidor->Release();
    throw std::runtime_error("o servidor de contas a receber/pagar não foi inicializado");
  }
  RecPagAnotado anotado(servidor);

  // The host's calling order.
  CDlgCompensacao dlg;
  dlg.Inicializa(CString(empresa.c_str()), USUARIO, SESSAO, FALSE);
  dlg.SetPonteiroRecPag(&anotado);
  dlg.SetDados(grupos.receber, grupos.pagar);

  Retratos retratos(pasta);
  RoteiroUsuario usuario;
  usuario.AoAbrir(CDlgCompensacao::IDD)
      .Executa(retratos.Passo("aberto"))
      .Clica(CDlgCompensacao::IDC_MOTIVO)
      .Digita(MOTIVO)
      .Executa(retratos.Passo("motivo-digitado"))
      .Clica(CDlgCompensacao::IDC_IMPRIMIR)
      .Executa(retratos.Passo("impresso"))
      .Clica(IDOK);
  const INT_PTR resultado = dlg.DoModal();
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());

  tagREG_COMPENSACAOPS registro{};
  dlg.GetRegistroCompensacao(registro);
  GravaRegistro(pasta / "registro.txt", resultado, registro);
  std::printf("  registro lido de volta: %s\n", (pasta / "registro.txt").c_str());
  registro.motivo.Libera();

  GravaRelatoriosEntregues(dados, empresa, anotado, pasta);
  servidor->Release();
  return resultado == IDOK && usuario.Falhas().empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[])
{
  // Line by line, so the lines keep their order among those of the viewer
  // the print starts.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "uso: hospedeiro-compensacao <pasta dos retratos> [empresa]\n");
    return 2;
  }
  try {
    return Executa(argv[1], argc == 3 ? argv[2] : "DEMO");
  } catch (const std::exception& erro) {
    std::fprintf(stderr, "hospedeiro-compensacao: %s\n", Terminal(erro.what()).c_str());
    return 1;
  }
}
