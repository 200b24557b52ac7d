// The advance query's report: the list as a report-line file in the
// reports folder, handed to the report storage when one is registered, and
// opened in the report viewer.
#include <cstring>
#include <vector>

#include "framework/ArquivoRelatorio.h"
#include "framework/EntregaRelatorio.h"
#include "framework/Formatacao.h"
#include "mfc/CFileException.h"
#include "mfc/CWaitCursor.h"
#include "ui/controls/CamposCompensacao.h"
#include "ui/controls/CamposConsultaAdiantamento.h"
#include "ui/titles/DlgConsultaAdiantamento.h"

namespace {

constexpr char PREFIXO_RELATORIO[] = "CAD";
constexpr char LINHA_VAZIA[] = "D|||||||";
constexpr DWORD ERRO_CRIACAO_COPIA = 287342;
constexpr DWORD ERRO_INICIALIZACAO_COPIA = 287351;
constexpr DWORD ERRO_MEMORIA_COPIA = 232963;
constexpr DWORD ERRO_ENVIO_COPIA = 287369;

template <std::size_t N>
CString TextoCampo(const char (&campo)[N])
{
  // The length is bounded by the array, so a field filled to its last character, with no
  // terminating zero, is not read past its end.
  return CString(campo, static_cast<int>(strnlen(campo, N)));
}

CString Total(LONGLONG valor) { return FormataValorDecimais(CyDe(valor), 2); }

}  // namespace

// Writes the heading, seven columns, the rows of m_linhas and a total line. The account and the
// period are taken from the fields as they stand when printing.
void CDlgConsultaAdiantamento::EscreveRelatorio(CArquivoRelatorio& arquivo)
{
  CString nomeEmpresa;
  m_dados.GetNomeEmpresa(nomeEmpresa);
  arquivo.EscreveTituloEmpresa(nomeEmpresa);
  const _RegContaPS conta = m_conta.GetConta();
  arquivo.EscreveSubtitulo(CString("Adiantamentos - ") + TextoCampo(conta.chave) + " - " + TextoCampo(conta.nome) +
                           " - " + TextoCampo(conta.documento));
  arquivo.EscrevePeriodo(DataCurta(m_dataInicial.GetDataComoNumero()), DataCurta(m_dataFinal.GetDataComoNumero()));
  arquivo.EscreveColuna("Código", 10);
  arquivo.EscreveColuna("Data", 10);
  arquivo.EscreveColuna("Adiantamento", 12, AlinhamentoColuna::Direita);
  arquivo.EscreveColuna("Baixado", 12, AlinhamentoColuna::Direita);
  arquivo.EscreveColuna("Estornado", 12, AlinhamentoColuna::Direita);
  arquivo.EscreveColuna("Saldo", 12, AlinhamentoColuna::Direita);
  arquivo.EscreveColuna("Histórico/Título", 45);
  arquivo.EscreveLinha(LINHA_VAZIA);

  LONGLONG lancados = 0, baixados = 0, estornados = 0;
  for (const CItemConsultaAdiantamento& linha : m_linhas) {
    const CamposConsultaAdiantamento campos = MontaCamposConsultaAdiantamento(linha);
    arquivo.EscreveLinhaDados(std::vector<CString>(campos.begin(), campos.end()));
    // The totals are summed again from the printed rows. An advance counts with its treasury
    // entry's value, a settlement or reversal with the amount it used of the advance. Rows of
    // another status are printed but add nothing.
    switch (linha.GetStatus()) {
    case CItemConsultaAdiantamento::STATUS_ADIANTAMENTO: lancados += linha.GetTesouraria().valor.int64; break;
    case CItemConsultaAdiantamento::STATUS_BAIXA: baixados += linha.GetAdiantamento().valor.int64; break;
    case CItemConsultaAdiantamento::STATUS_ESTORNO: estornados += linha.GetAdiantamento().valor.int64; break;
    default: break;
    }
  }
  // The empty first field puts "TOTAL:" under "Data" and the four amounts under their own columns,
  // with the last column left empty. Amounts of 1000.00, 300.00 and 200.00 give a balance of
  // 500.00.
  arquivo.EscreveLinha(CString("D||TOTAL:|") + Total(lancados) + "|" + Total(baixados) + "|" + Total(estornados) + "|" +
                       Total(lancados - baixados - estornados) + "||");
}

void CDlgConsultaAdiantamento::OnImprimir()
{
  const CWaitCursor espera;
  CString caminho;
  try {
    CArquivoRelatorio arquivo(PREFIXO_RELATORIO);
    EscreveRelatorio(arquivo);
    // Closed inside the try block, so a CFileException raised on closing is also caught and no
    // incomplete report is delivered. Only the path outlives the block.
    arquivo.Fecha();
    caminho = arquivo.GetCaminho();
  } catch (CFileException* erro) {
    erro->ReportError();
    erro->Delete();
    return;
  }
  const SessaoEntrega sessao{m_empresa, m_usuario, m_sessao};
  // Four codes, one for each step at which the delivery can fail: creating the server,
  // initializing it, getting memory and sending.
  const ErrosEntrega erros{FONTE,           __LINE__,           __DATE__ " " __TIME__, ERRO_CRIACAO_COPIA,
                           ERRO_INICIALIZACAO_COPIA, ERRO_MEMORIA_COPIA, ERRO_ENVIO_COPIA};
  MostraRelatorioEntregue(caminho, sessao, erros);
}
