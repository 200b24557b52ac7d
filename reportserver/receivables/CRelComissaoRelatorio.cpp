/*
 * Builds the detailed commission report of one representative: a row per line of
 * m_linhasOrdenadas, a row of totals and a closing summary. GeraRelatorio hands over to
 * ResumoGeral when only the summary is wanted; otherwise it drives m_pMontaRelatorio, which exists
 * only during the call. The advance balance must be read before CalculaResumo, which takes it from
 * a member, and m_comercial must be created before the rows ask for related documents. Every exit
 * after the builder is created finishes and releases it.
 */
#include <cstring>
#include <memory>
#include <string>

#include "framework/Arredondamento.h"
#include "framework/CodigoMensal.h"
#include "framework/Conversoes.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "brastiel/Leiaute.h"
#include "reportserver/core/TextoCampo.h"
#include "reportserver/receivables/CRelComissao.h"

namespace {

// All bits set, so FAILED() holds; GeraRelatorio returns it when an exception ended the report.
constexpr HRESULT FALHA_RELATORIO = static_cast<HRESULT>(0xFFFFFFFF);

// Field number, width, kind (1 text), pass.
constexpr REG_CAMPO_RELATORIO CAMPOS_COMISSAO[] = {
    {101, 12, CAMPO_TEXTO, 0}, {102, 12, CAMPO_TEXTO, 0}, {103, 12, CAMPO_TEXTO, 0}, {104, 12, CAMPO_TEXTO, 0},
    {105, 52, CAMPO_TEXTO, 0}, {106, 22, CAMPO_TEXTO, 0}, {107, 0, CAMPO_TEXTO, 0},  {108, 15, CAMPO_TEXTO, 0},
    {109, 15, CAMPO_TEXTO, 0}, {110, 15, CAMPO_TEXTO, 0}, {111, 15, CAMPO_TEXTO, 0}, {112, 15, CAMPO_TEXTO, 0},
    {113, 15, CAMPO_TEXTO, 0}, {114, 15, CAMPO_TEXTO, 0}, {115, 15, CAMPO_TEXTO, 0}, {116, 15, CAMPO_TEXTO, 0},
    {117, 12, CAMPO_TEXTO, 0}, {118, 12, CAMPO_TEXTO, 0},
};

// The widths count the terminator: a width of 12 leaves room for 11 characters. 0 means that the
// field is not in the table or, as for 107, has no width of its own.
WORD Largura(WORD campo)
{
  for (const REG_CAMPO_RELATORIO& registro : CAMPOS_COMISSAO)
    if (registro.wCampo == campo)
      return registro.wTamanho;
  return 0;
}

CString Valor(CY valor) { return FormataValorDecimais(valor, 2); }

}  // namespace

CString CRelComissao::TextoData(WORD data, BOOL quatroDigitos)
{
  char texto[TAMANHO_TEXTO_DATA] = {};
  DataParaString(data, texto, quatroDigitos);
  return CString(texto);
}

bool CRelComissao::ProximoArquivo(const REG_VEDROLPS& pedido, CString& arquivo)
{
  CString nome(pedido.bsArquivo.Resolve());
  // An empty name would make "0.tmp", shared by every such caller.
  if (!EhNomeSimples(std::string_view(static_cast<const char*>(nome), static_cast<std::size_t>(nome.GetLength()))))
    return false;
  // The running number goes before the extension: "com.tmp" with the counter at 3 gives "com3.tmp"
  // and moves the counter to 4. This keeps the files of successive representatives apart when the
  // request carries a single name. Everything from the first ".tmp" on is cut.
  const int tmp = nome.Find(".tmp");
  const CString base = tmp >= 0 ? nome.Left(tmp) : nome;
  arquivo.Format("%s%d%s", static_cast<const char*>(base), static_cast<int>(m_lNumeroArquivo), ".tmp");
  ++m_lNumeroArquivo;
  // The composed name is checked again, as it is the one that reaches the file system. The counter
  // has already moved on even if the name is refused.
  return EhNomeSimples(std::string_view(static_cast<const char*>(arquivo), static_cast<std::size_t>(arquivo.GetLength())));
}

void CRelComissao::LeSaldoAdiantamentos(LONG codigo)
{
  // Starts at zero and is stored in either case, so without the server pointer the balance becomes
  // 0 and the previous representative's does not carry over.
  CY saldo{};
  if (SUCCEEDED(PonteiroRecPag()))
    m_pRecPag->BuscaSaldoAdiantamentos(codigo, 0, 0, &saldo, 1);
  SetSaldoAdiantamentos(saldo);
}

void CRelComissao::CamposDoRelatorio()
{
  SetTotalCamposRelatorio(static_cast<WORD>(std::size(CAMPOS_COMISSAO)), CAMPOS_COMISSAO);
}

CString CRelComissao::DocumentosRelacionados(const REG_LINHA_COMISSAO& linha)
{
  // A single blank stands for "no related documents" on each path: no origin, no commercial
  // module, a failed search or an empty list.
  if (linha.lOrigem == 0 || !m_comercial.Disponivel())
    return " ";
  OrigemComercial origem = OrigemComercial::Nenhuma;
  const DWORD codigo = CodigoComercialDaOrigem(static_cast<DWORD>(linha.lOrigem), linha.bModuloOrigem, origem);
  DocumentoComercialLido documento;
  if (m_comercial.Busca(static_cast<LONG>(codigo), documento) != S_OK)
    return " ";
  CString relacionados;
  for (const LONG relacionado : documento.codigos) {
    char mesAnoTexto[TAMANHO_TEXTO_DATA] = {};
    MesAnoParaString(GetMesAnoCodigoMensal(static_cast<DWORD>(relacionado)), mesAnoTexto, FALSE);
    CString item;
    // With a month text of "03/24" and number 57 the item is "03/24-000057". The slashes are
    // removed from the whole list after the loop, giving "0324-000057".
    item.Format("%s-%06d", mesAnoTexto, static_cast<int>(GetNumeroCodigoMensal(static_cast<DWORD>(relacionado))));
    if (!relacionados.IsEmpty())
      relacionados += ", ";
    relacionados += item;
  }
  relacionados.Remove('/');
  return relacionados.IsEmpty() ? CString(" ") : relacionados;
}

HRESULT CRelComissao::GeraRelatorio(REG_VEDROLPS* pRegVEDROLps, const CString& codigo)
{
  CTimerAuto rastreio(&m_timer, "CRelComissao::GeraRelatorio");
  // A representative without lines is no error: no file is made and the file counter does not
  // move.
  if (m_linhasOrdenadas.empty()) {
    m_linhas.clear();
    return S_OK;
  }
  LONG representante = 0;
  ConverteParaLong(codigo, &representante);
  if (m_cSomenteResumo == 'S')
    return ResumoGeral(pRegVEDROLps, representante);

  CString arquivo;
  // The name is settled before the builder is created, so a refusal leaves nothing to release.
  if (!ProximoArquivo(*pRegVEDROLps, arquivo))
    return E_INVALIDARG;
  try {
    m_pMontaRelatorio = std::make_unique<CMontaRelatorio>();
    const HRESULT iniciado = m_pMontaRelatorio->Inicializa(
        m_strEmpresa, m_wUsuario, m_lSessao, CString(pRegVEDROLps->bsRazaoSocial.Resolve()), "ZR", "COM", arquivo,
        CString(pRegVEDROLps->bsModelo.Resolve()), 0);
    // Anything but S_OK stops the report. A success code such as S_FALSE becomes E_FAIL, so that
    // the caller does not take it for a finished report.
    if (iniciado != S_OK) {
      m_pMontaRelatorio->Finaliza();
      m_pMontaRelatorio.reset();
      return FAILED(iniciado) ? iniciado : E_FAIL;
    }
    m_wQtdeCamposEscolhidos = m_pMontaRelatorio->GetQtdeCampos();
    m_pMontaRelatorio->SetFormatoData(m_bQuatroDigitos);
    m_pMontaRelatorio->SetCabecalhoPeriodo(m_iDataInicial, m_iDataFinal, 0);
    LeSaldoAdiantamentos(representante);
    m_comercial.Cria(m_strEmpresa, m_wUsuario, m_lSessao);

    REG_DADOS_CFRT dados{};
    GetDadosCFRT(representante, &dados);
    const CString cabecalho =
        TextoCampo(dados.codigo) + " " + TextoCampo(dados.nome) + " - " + TextoCampo(dados.documento);
    m_pMontaRelatorio->SetCabecalhoAdicional(cabecalho);

    QVCFRT cadastro{};
    // Leaving here must undo both m_comercial and the builder, as the normal end does.
    if (const HRESULT lido = LeCFRT(representante, &cadastro); lido != S_OK) {
      m_comercial.Libera();
      m_pMontaRelatorio->Finaliza();
      m_pMontaRelatorio.reset();
      return lido;
    }

    bool primeira = true;
    // The line is a copy, so rounding it leaves m_linhasOrdenadas untouched for CalculaResumo.
    // That method rounds its own copies too, which makes the totals match the printed rows: two
    // amounts of 10.004 print as 10.00 and add up to 20.00, not 20.01.
    for (REG_LINHA_COMISSAO linha : m_linhasOrdenadas) {
      for (CY* valor : {&linha.vComissaoFaturamento, &linha.vComissaoRecebimento, &linha.vDevolvido,
                        &linha.vValorTitulo, &linha.vValorFaturado, &linha.vRecebido, &linha.vDeducoesFaturamento,
                        &linha.vDeducoesRecebimento, &linha.vDevolvidoBruto, &linha.vPercentualFaturamento,
                        &linha.vPercentualRecebimento})
        *valor = ArredondaCurrency(*valor, 2);
      // Taken after the rounding, so a rate of 3.3333 % is applied as 3.33 %.
      const CY deducao = DeducaoDaLinha(linha);

      m_pMontaRelatorio->InicializaLinha();
      // The chosen layout decides which columns exist and in what order; the switch only supplies
      // the text for each field number.
      for (WORD i = 0, campos = m_pMontaRelatorio->GetQtdeCampos(); i < campos; ++i) {
        WORD campo = 0;
        m_pMontaRelatorio->GetCampoEscolhido(i, &campo);
        CString texto;
        switch (campo) {
          case 101: texto = TextoData(linha.iEmissao, m_bQuatroDigitos); break;
          case 102: texto = TextoData(linha.iVencimento, m_bQuatroDigitos); break;
          case 103:
            texto = linha.iVariasDevolucoes ? CString("Diversas")
                    : linha.iDataDevolucao > 0 ? TextoData(linha.iDataDevolucao, m_bQuatroDigitos)
                                                : CString();
            break;
          case 104:
            texto = linha.iVariasBaixas ? CString("Diversas")
                    : linha.iDataBaixa > 0 ? TextoData(linha.iDataBaixa, m_bQuatroDigitos)
                                           : CString();
            break;
          case 105: texto = TextoCampo(linha.szNomeCliente); break;
          case 106: texto = TextoCampo(linha.szDocumento); break;
          case 108: texto = Valor(linha.vComissaoFaturamento); break;
          case 109: texto = Valor(linha.vComissaoRecebimento); break;
          case 110: texto = Valor(linha.vDevolvido); break;
          case 111: texto = Valor(deducao); break;
          case 112: texto = Valor(linha.vValorTitulo); break;
          case 113: texto = Valor(linha.vValorFaturado); break;
          case 114: texto = Valor(linha.vRecebido); break;
          case 115: texto = Valor(linha.vPercentualFaturamento); break;
          case 116: texto = Valor(linha.vPercentualRecebimento); break;
          case 117:
            texto = linha.iVariasBaixas ? CString("Diversas")
                    : linha.iSegundaDataBaixa > 0 ? TextoData(linha.iSegundaDataBaixa, m_bQuatroDigitos)
                                                  : CString();
            break;
          case 118: texto = DocumentosRelacionados(linha); break;
          // This continue belongs to the field loop: neither a cell nor a column detail is added.
          default: continue;  // 107 and fields of no column add nothing
        }
        // The related documents are not cut to the column.
        const WORD largura = campo == 118 ? static_cast<WORD>(texto.GetLength() + 1) : Largura(campo);
        // The cell starts as zeros and takes at most one character less than its width, so it
        // stays terminated: a 15-wide amount column holds 14 characters. The test for width 0
        // keeps the subtraction from wrapping to a huge length.
        std::string celula(largura, '\0');
        std::memcpy(celula.data(), static_cast<const char*>(texto),
                    std::min<std::size_t>(static_cast<std::size_t>(texto.GetLength()), largura > 0 ? largura - 1u : 0u));
        m_pMontaRelatorio->Adiciona(celula.data(), largura);
        // Column details are declared once, along with the cells of the first row. Field 118
        // declares a fixed 12 although its cells vary in length.
        if (primeira) {
          if (campo == 105)
            m_pMontaRelatorio->AdicionaDetalhe(105, 1, 52, 0, FALSE);
          else if (campo == 118)
            m_pMontaRelatorio->AdicionaDetalhe(118, 1, 12, 1, "", TRUE);
          else
            m_pMontaRelatorio->AdicionaDetalhe(campo, 1, largura, 0, "", TRUE);
        }
      }
      m_pMontaRelatorio->FinalizaLinha();
      primeira = false;
    }

    // true asks for totals of rounded lines, as printed above.
    const RESUMO_COMISSAO resumo = CalculaResumo(cadastro, true);
    CamposDoRelatorio();
    // Writes one row from pairs of field number and text. SetCampo receives the address of a text
    // that lives only as long as the list, so the row is assembled and ended within the same call.
    const auto linhaDeValores = [this](std::initializer_list<std::pair<WORD, CString>> valores) {
      ComecaLinha();
      for (const auto& [campo, texto] : valores)
        SetCampo(campo, &texto);
      MontaLinha(false);
      TerminaLinha();
    };
    linhaDeValores({{108, Valor(resumo.vComissaoFaturamento)},
                    {109, Valor(resumo.vComissaoRecebimento)},
                    {110, Valor(resumo.vDevolvido)},
                    {111, Valor(resumo.vDeducao)},
                    {112, Valor(resumo.vTitulos)},
                    {113, Valor(resumo.vFaturado)},
                    {114, Valor(resumo.vRecebido)}});

    m_pMontaRelatorio->AdicionaLinha("");
    m_pMontaRelatorio->AdicionaLinha("RESUMO GERAL");
    // The summary borrows two detail columns: the label goes under the client name (105) and the
    // amount under the title value (112).
    const auto item = [&](const char* rotulo, CY valor) { linhaDeValores({{105, CString(rotulo)}, {112, Valor(valor)}}); };
    item("Total Faturado", resumo.vFaturado);
    item("Total Recebido", resumo.vRecebido);
    item("Total Devolvido / Abatido", resumo.vDevolvido);
    m_pMontaRelatorio->AdicionaLinha("");
    item("Total Comissão s/Faturamento", resumo.vComissaoFaturamento);
    item("Total Comissão s/Recebimento", resumo.vComissaoRecebimento);
    item("Total Dedução Dev/Abat", resumo.vDeducao);
    m_pMontaRelatorio->AdicionaLinha("");
    item("Comissão Bruta", resumo.vBruta);
    // A tax that was not withheld gets no row. CalculaResumo has already set an income tax below
    // its minimum to zero.
    if (resumo.vIrrf.int64 != 0)
      item("IRRF", resumo.vIrrf);
    if (resumo.vPisCofinsCsll.int64 != 0)
      item("PIS/COFINS/CSLL", resumo.vPisCofinsCsll);
    item("Comissão Líquida", resumo.vLiquida);
    item("Saldo de Adiantamentos", resumo.vSaldoAdiantamentos);
    item("Comissão a Pagar", resumo.vAPagar);

    // The result is kept before the builder is released; success codes other than S_OK are
    // reported as S_OK.
    const HRESULT gerado = m_pMontaRelatorio->GeraRelatorio();
    m_pMontaRelatorio->Finaliza();
    m_pMontaRelatorio.reset();
    m_comercial.Libera();
    return FAILED(gerado) ? gerado : S_OK;
  } catch (...) {
    // The pointer is still empty if creating the builder was what threw.
    if (m_pMontaRelatorio) {
      m_pMontaRelatorio->Finaliza();
      m_pMontaRelatorio.reset();
    }
    m_comercial.Libera();
    return FALHA_RELATORIO;
  }
}
