/*
 * Builds the error log as one HTML string. MontaPaginaLogErro writes the style, the headline and
 * then a table per non-empty list, while Pagina gathers the lines and small helpers turn each
 * record field into cell text. Bank, branch and account names come from the NomesLogErro passed
 * in, asked again for each row. Pagina adds cells as they are, so escaping must happen before a
 * text reaches it.
 */
#include "ui/titles/PaginaLogErro.h"

#include <cstdio>
#include <cstring>

#include "framework/Datas.h"
#include "framework/Formatacao.h"

namespace {

constexpr char VAZIO[] = "&nbsp";
constexpr char CABECA_TABELA[] = "<table border='1' width='100%' cellspacing='2px'>\n<tr>\n";

class Pagina {
public:
  void Linha(std::string_view texto)
  {
    m_texto += texto;
    m_texto += '\n';
  }
  // A row: one cell per text, all on one line.
  void Registro(std::initializer_list<std::string> celulas)
  {
    std::string linha = "<tr>";
    for (const std::string& celula : celulas) linha += "<td>" + celula + "</td>";
    Linha(linha + "</tr>");
  }
  // Leaves the table open after the heading row: the caller adds the rows and then the closing
  // tag.
  void Tabela(std::string_view titulo, std::string_view cabecalho)
  {
    Linha(titulo);
    m_texto += CABECA_TABELA;
    Linha(cabecalho);
    Linha("</tr>");
  }
  // Callable only on an rvalue, since it moves the text out and leaves the page spent.
  std::string Texto() && { return std::move(m_texto); }

private:
  std::string m_texto;
};

std::string Celula(const CString& texto) { return EscapaHtml(texto.Texto()); }
// A name cell: "&nbsp" when the name is empty.
std::string Nome(const CString& nome) { return nome.IsEmpty() ? VAZIO : Celula(nome); }

template <std::size_t N>
CString TextoFixo(const char (&campo)[N])
{
  // A field filled to its last character has no terminator, so the search stops at N.
  return CString(std::string_view(campo, strnlen(campo, N)));
}

std::string Data(WORD data)
{
  char texto[TAMANHO_TEXTO_DATA] = {};
  DataParaString(data, texto, FALSE);
  return texto;
}

std::string Valor(CY valor, bool alinhado)
{
  const CString texto = FormataValor(valor);
  char alinhamento[64];
  // The cast passes a char pointer through the variadic call, which must not receive a CString.
  // "%11s" pads on the left: eight characters get three blanks.
  std::snprintf(alinhamento, sizeof alinhamento, alinhado ? "%11s" : "%s", static_cast<const char*>(texto));
  return alinhamento;
}

// Not the settlement's net value: the log's own sum of its parts.
CY TotalBaixa(const tagREG_BAIXAPS& b)
{
  CY total{};
  // CY counts ten-thousandths, so the sum is exact: principal 100, interest 5 and discount 2 give
  // 1000000 + 50000 - 20000 = 1030000, or 103.
  total.int64 = b.valorPrincipal.int64 + b.juros.int64 + b.multa.int64 - b.desconto.int64 - b.adiantamento.int64 -
                b.abatimentos.int64 - b.devolucoes.int64 + b.variacaoMonetaria.int64 + b.variacaoCambial.int64 -
                b.comissao.int64 - b.despesasCartoriais.int64;
  return total;
}

const char* NomeRetencao(BYTE tipo)
{
  switch (tipo) {
    case RETENCAO_PIS_COFINS_CSLL: return "PIS/COFINS/CSLL";
    case RETENCAO_PIS: return "PIS";
    case RETENCAO_COFINS: return "COFINS";
    case RETENCAO_CSLL: return "CSLL";
    case RETENCAO_IRRF: return "IRRF";
    case RETENCAO_ISS: return "ISS";
    // Any code not listed above is shown as INSS.
    default: return "INSS";
  }
}

std::string Conta(NomesLogErro& nomes, WORD conta)
{
  const NomesLogErro::Conta lida = nomes.ContaContabil(conta);
  // The code decides: without it the cell is blank even if a name came.
  if (lida.codigo.IsEmpty()) return VAZIO;
  return Celula(lida.codigo) + " - " + Celula(lida.nome);
}

std::string Manchete(const CString& manchete)
{
  std::string linha;
  // Escaping runs first, so that the line-break tag put in for each line feed is not escaped
  // itself.
  for (const char c : EscapaHtml(manchete.Texto())) {
    if (c == '\n')
      linha += "<br>";
    else
      linha += c;
  }
  return linha;
}

}  // namespace

std::string EscapaHtml(std::string_view texto)
{
  std::string escapado;
  escapado.reserve(texto.size());
  // Each character is replaced once in a single pass, so the '&' of an entity just written is not
  // escaped again.
  for (const char c : texto) {
    switch (c) {
      case '&': escapado += "&amp;"; break;
      case '<': escapado += "&lt;"; break;
      case '>': escapado += "&gt;"; break;
      case '"': escapado += "&quot;"; break;
      case '\'': escapado += "&#39;"; break;
      default: escapado += c;
    }
  }
  return escapado;
}

CString CodigoTituloLog(WORD mesAno, LONG numero)
{
  char mes[TAMANHO_TEXTO_DATA] = {};
  MesAnoParaString(mesAno, mes, FALSE);
  char codigo[48];
  std::snprintf(codigo, sizeof codigo, "%4s-%06d ", mes, static_cast<int>(numero));
  std::string texto(codigo);
  // A slash in third place is dropped to join month and year: "03/24-000123 " becomes "0324-000123
  // ".
  if (texto.size() > 2 && texto[2] == '/') texto.erase(2, 1);
  return CString(std::string_view(texto));
}

std::string MontaPaginaLogErro(const CString& manchete, BYTE situacao, const ErrosColetados& erros,
                               NomesLogErro& nomes)
{
  Pagina pagina;
  for (const char* linha : {"<style>",
                            "th    {background-color:#f4fdff; font-family:Arial; font-size:x-small; text-align:left; }",
                            "td    {font-family:Arial; font-size:x-small; text-align:left; }", "</style>", "<html>",
                            "<head>", "<title> Detalhes de Erros </title>", "</head>", "<body>",
                            "<font face=Arial><font size=2>", "<b>Mensagem:</b><br>"})
    pagina.Linha(linha);
  pagina.Linha(Manchete(manchete));
  pagina.Linha("<hr>");

  // An empty list gets no heading and no table.
  if (!erros.baixas.empty()) {
    pagina.Linha("<p>");
    pagina.Tabela("Baixas: <br>",
                  "<th>Título</th><th>Banco</th><th>Filial</th><th>Número</th><th>Vcto. Pagto</th>"
                  "<th>Disponibilidade</th><th>Data Baixa</th><th>Vlr. Líquido</th><th>Total Baixa</th>"
                  "<th>Descrição</th>");
    for (const auto& [b, motivo] : erros.baixas) {
      const CString numero = TextoFixo(b.numero);
      // The ten cells follow the order of the ten headings above; change both together.
      pagina.Registro({Celula(CodigoTituloLog(b.mesAno, b.numeroTitulo)), Nome(nomes.Banco(b.banco)),
                       Nome(nomes.Filial(b.filial)), Nome(numero), Data(b.vencimentoPagto), Data(b.disponibilidade),
                       Data(b.dataBaixa), Valor(b.valorPrincipal, true), Valor(TotalBaixa(b), true), Celula(motivo)});
    }
    pagina.Linha("</table>");
  }

  if (!erros.titulos.empty()) {
    pagina.Linha("<p>");
    pagina.Tabela("Títulos: <br>", std::string(situacao == SITUACAO_RETENCOES ? "<th>Retenção</th>" : "<th>Título</th>") +
                                      "<th>Filial</th><th>Número</th><th>Valor</th><th>Descrição</th>");
    for (const auto& [t, motivo] : erros.titulos) {
      // Withholdings show their kind, other titles their code from issue month and number; the
      // same test picks the heading above.
      const CString primeira = situacao == SITUACAO_RETENCOES
                                   ? CString(NomeRetencao(t.tipoRetencao))
                                   : CodigoTituloLog(DataParaMesAno(t.emissao), t.numero);
      pagina.Registro({Celula(primeira), Nome(nomes.Filial(t.filial)), Celula(TextoFixo(t.numeroTitulo)),
                       Valor(t.valorTitulo, false), Celula(motivo)});
    }
    pagina.Linha("</table>");
  }

  if (!erros.lancamentos.empty()) {
    pagina.Linha("<br>");
    pagina.Tabela("Lançamentos Contábeis: <br>",
                  "<th>Filial</th><th>Data</th><th>Cta. Deb.</th><th>Cta. Cre.</th><th>Valor</th><th>Descrição</th>");
    // The debit column takes iSegundaConta and the credit column iPrimeiraConta.
    for (const auto& [l, motivo] : erros.lancamentos)
      pagina.Registro({Nome(nomes.Filial(l.iFilial)), Data(l.iData), Conta(nomes, l.iSegundaConta),
                       Conta(nomes, l.iPrimeiraConta), Valor(l.vValor, false), Celula(motivo)});
    pagina.Linha("</table>");
  }
  pagina.Linha("</body>");
  pagina.Linha("</html>");
  // Last use of the page: the text is moved out, not copied.
  return std::move(pagina).Texto();
}
