// The print of the compensation dialog: the report-line file, its transfer
// to the receivables/payables server in blocks, and the report viewer.
#include <vector>

#include "com/BstrPtr.h"
#include "framework/ArquivoRelatorio.h"
#include "framework/Caminhos.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/EntregaRelatorio.h"
#include "framework/Visualizador.h"
#include "mfc/CFile.h"
#include "mfc/CFileException.h"
#include "pelmora/QVTrataErro.h"
#include "ui/controls/CamposCompensacao.h"
#include "ui/titles/DlgCompensacao.h"
#include "win32/Arquivos.h"

namespace {

constexpr char PREFIXO_RELATORIO[] = "ZRPR";
constexpr char MARCA_DESTAQUE[] = "\xF3";
constexpr char LINHA_SEPARADORA[] = "D||||||||";
constexpr char LINHA_SEPARADORA_TOTAL[] = "D||||||||||||";
// Seven bars: with the one in "D|" a highlighted line has eight, the same as LINHA_SEPARADORA and
// one for each of the report's eight columns.
constexpr char FIM_LINHA_DESTAQUE[] = "|||||||";

// The written file, removed from the reports folder when the print ends,
// whatever way it ends.
class ArquivoLocal {
public:
  explicit ArquivoLocal(CString caminho) : m_caminho(std::move(caminho)) {}
  ~ArquivoLocal() { DeleteFile(m_caminho); }
  // Not copyable: a second holder of the same path would delete the file while the first still
  // needs it.
  ArquivoLocal(const ArquivoLocal&) = delete;
  ArquivoLocal& operator=(const ArquivoLocal&) = delete;

private:
  CString m_caminho;
};

CString LinhaDestaque(const CString& texto) { return CString("D|") + MARCA_DESTAQUE + texto + FIM_LINHA_DESTAQUE; }

CString TextoJanela(const CWnd* janela)
{
  CString texto;
  janela->GetWindowText(texto);
  return texto;
}

}  // namespace

// Writes one row per settlement of the group, pairing settlement i with title i. The person is
// looked up by the settlement's code. The lookup's result is not tested, so code 0 or a failed
// read still gives a row, built from whatever the lookup left in pessoa.
void CDlgCompensacao::EscreveBaixas(CArquivoRelatorio& arquivo, char tipo)
{
  const CGrupoBaixas& grupo = Grupo(tipo);
  for (WORD i = 0; i < grupo.GetQtdeBaixas(); ++i) {
    const tagREG_BAIXAPS baixa = GetBaixa(i, tipo);
    QVCFRT pessoa;
    GetDadosCFRT(baixa.clienteFornecedor, pessoa);
    const CamposCompensacao campos = MontaCamposCompensacao(GetTitulo(i, tipo), baixa, pessoa, tipo);
    arquivo.EscreveLinhaDados(std::vector<CString>(campos.begin(), campos.end()));
  }
}

// Takes the caption, the reason and the total from the window's controls, so it needs the dialog
// open. A CFileException raised while writing is left to OnImprimir.
CString CDlgCompensacao::EscreveRelatorio()
{
  CArquivoRelatorio arquivo(PREFIXO_RELATORIO);
  arquivo.EscreveTitulo(TextoJanela(this));
  arquivo.EscreveColuna("Sacado/Cedente", 30);
  arquivo.EscreveColuna("CPF/CNPJ", 15, AlinhamentoColuna::Centro);
  arquivo.EscreveColuna("No. Título", 10, AlinhamentoColuna::Esquerda);
  arquivo.EscreveColuna("Emissão", 8, AlinhamentoColuna::Centro);
  arquivo.EscreveColuna("Vcto", 8, AlinhamentoColuna::Centro);
  arquivo.EscreveColuna("Vlr. Título", 10, AlinhamentoColuna::Direita);
  arquivo.EscreveColuna("Valor Baixado", 12, AlinhamentoColuna::Direita);
  arquivo.EscreveColuna("Total Compensado", 17, AlinhamentoColuna::Direita);
  arquivo.EscreveLinha(LINHA_SEPARADORA);
  arquivo.EscreveLinha(LinhaDestaque(CString("Data: ") + DataCurta(m_data.GetDataComoNumero())));
  arquivo.EscreveLinha(LinhaDestaque(CString("Motivo: ") + TextoJanela(GetDlgItem(IDC_MOTIVO))));
  arquivo.EscreveLinha(LINHA_SEPARADORA);
  EscreveBaixas(arquivo, 'R');
  arquivo.EscreveLinha(LINHA_SEPARADORA);
  EscreveBaixas(arquivo, 'P');
  arquivo.EscreveLinha(LINHA_SEPARADORA_TOTAL);
  arquivo.EscreveLinha(LinhaDestaque(TextoJanela(GetDlgItem(IDC_TOTAL))));
  // Closed before the path is returned: OnImprimir reopens the file denying write sharing, which
  // Windows refuses while a write handle is open.
  arquivo.Fecha();
  return arquivo.GetCaminho();
}

void CDlgCompensacao::OnImprimir()
{
  CString caminho;
  try {
    caminho = EscreveRelatorio();
  } catch (CFileException* erro) {
    // The exception is a heap object caught by pointer, so Delete must free it. Nothing is sent or
    // shown after this.
    erro->ReportError();
    erro->Delete();
    return;
  }
  // Declared before arquivo and therefore destroyed after it: on an early return the read handle
  // closes first and the file is deleted next. In the other order Windows would refuse the
  // deletion.
  const ArquivoLocal local(caminho);
  const CString nome = NomeArquivo(caminho);

  CFile arquivo;
  CFileException erroAbertura;
  const SessaoEntrega sessao{m_empresa, m_usuario, m_sessao};
  // The two zeros stand where the advance query passes its codes for creating and initializing a
  // server. Here the host supplies the server through SetPonteiroRecPag, so neither step takes
  // place.
  const ErrosEntrega erros{FONTE, __LINE__, __DATE__ " " __TIME__, 0, 0, ERRO_MEMORIA_IMPRESSAO, ERRO_ENVIO_IMPRESSAO};
  if (!arquivo.Open(caminho, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &erroAbertura)) {
    erroAbertura.ReportError();
    return;
  }
  if (m_recPag == nullptr) {
    QVTrataErro2(E_POINTER, ERRO_ENVIO_IMPRESSAO, SEVERIDADE_IMPRESSAO, m_empresa, FONTE, __LINE__,
                 __DATE__ " " __TIME__);
    return;
  }
  const BstrPtr bstrNome(ConverteParaBSTR(nome));
  if (FAILED(EnviaBlocosRelatorio(m_recPag, arquivo, bstrNome.get(), sessao, erros, SEVERIDADE_IMPRESSAO))) return;
  arquivo.Close();
  // Reached only when the transfer succeeded. The viewer gets the bare file name, not the local
  // path.
  ExecutaVisualizador(nome);
}
