// The resources of the Calvimo library: its dialog templates, menus,
// bitmaps and strings, found through the class library's resource chain
// once the library has joined it (RecursosDoModulo) at start-up.
//
//   RecursosDoModulo recursos(TabelaCalvimo());
//   CDlgCompensacao dlg(pai);      // template 1547
#pragma once

#include "mfc/Recursos.h"

// Template and resource ids.
constexpr UINT IDD_COMPENSACAO = 1547;
constexpr UINT IDR_GRID_CHEQUE_TERCEIRO = 1544;
constexpr UINT IDB_MARCA_CHEQUE = 1520;

const TabelaRecursos& TabelaCalvimo();

// The parts of the table, one file each.
std::vector<ModeloDialogo> DialogosCalvimo();
std::vector<ModeloMenu> MenusCalvimo();
std::vector<ModeloBitmap> BitmapsCalvimo();
// A bitmap drawn as rows of characters: '#' black, '.' white.
ModeloBitmap BitmapDeLinhas(UINT id, const std::vector<const char*>& linhas);
// One file per larger dialog.
ModeloDialogo DialogoConfigSmtp();
// Settlement preview and settlements of a title.
constexpr UINT IDD_CONSULTA_BAIXAS = 1500;
constexpr UINT IDD_PREVIA = 1506;
ModeloDialogo DialogoConsultaBaixas();
ModeloDialogo DialogoPrevia();
// Advance settlement.
constexpr UINT IDD_ADIANTAMENTOS = 1525;
ModeloDialogo DialogoAdiantamentos();
// Duplication and substitution of titles, titles blocked for exclusion.
constexpr UINT IDD_TITULOS_EXCLUSAO = 1501;
constexpr UINT IDD_DUPLICAR = 1517;
constexpr UINT IDD_DADOS_SACADO = 1518;
constexpr UINT IDD_DADOS_DUPLICAR = 1519;
constexpr UINT IDD_SUBSTITUICAO = 1526;
constexpr UINT IDD_CONSULTA_SUBSTITUICAO = 1528;
ModeloDialogo DialogoDuplicar();
ModeloDialogo DialogoDadosDuplicar();
ModeloDialogo DialogoDadosSacado();
ModeloDialogo DialogoTitulosExclusao();
ModeloDialogo DialogoSubstituicao();
ModeloDialogo DialogoConsultaSubstituicao();
// Customers' credits from returns: the query and the settlement (DialogoCredito.cpp).
constexpr UINT IDD_CONSULTA_CREDITO = 1566;
constexpr UINT IDD_BAIXA_CREDITO = 1567;
ModeloDialogo DialogoConsultaCredito();
ModeloDialogo DialogoBaixaCredito();
// Occurrences of a title, due-date extension, change confirmation, error log.
constexpr UINT IDD_OCORRENCIA = 1536;
constexpr UINT IDD_PRORROGACAO_VENC = 1523;
constexpr UINT IDD_CONFIRMACAO_ALTERACAO = 1553;
constexpr UINT IDD_LOG_ERRO = 1507;
ModeloDialogo DialogoOcorrencia();
ModeloDialogo DialogoProrrogacaoVenc();
ModeloDialogo DialogoConfirmacaoAlteracao();
ModeloDialogo DialogoLogErro();
// Withheld taxes: the INSS and IRRF withholding dialogs and the progressive table's editor.
constexpr UINT IDD_RETENCAO_INSS = 1555;
constexpr UINT IDD_TABELA_PROGRESSIVA = 1556;
constexpr UINT IDD_RETENCAO_IR = 1557;
ModeloDialogo DialogoRetencaoINSS();
ModeloDialogo DialogoTabelaProgressiva();
ModeloDialogo DialogoRetencaoIR();
// Withholdings and charges of a settlement: kind, composition, charge apportionment.
constexpr UINT IDD_TIPO_RETENCAO = 1535;
constexpr UINT IDD_COMPOSICAO_RETENCAO = 1545;
constexpr UINT IDD_ENCARGO_BAIXA_EDIT = 1562;
ModeloDialogo DialogoTipoRetencao();
ModeloDialogo DialogoComposicaoRetencao();
ModeloDialogo DialogoEncargoBaixaEdit();
// Charges, discounts and withholdings of an invoice.
constexpr UINT IDD_ENCARGOS = 1504;
ModeloDialogo DialogoEncargos();
// User preferences: the pages of the sheet "Preferências".
constexpr UINT IDD_PP_TESOURARIA = 147, IDD_PP_LANCAMENTO = 1532, IDD_PP_DADOS_BAIXA = 2050, IDD_PP_TREE_CFRT = 2054;
ModeloDialogo DialogoPPDadosBaixa();
ModeloDialogo DialogoPPLancamento();
ModeloDialogo DialogoPPTreeCFRT();
ModeloDialogo DialogoPPTesouraria();
// Cheques received from customers: the list and the report filter (DialogoChequesTerceiros.cpp).
constexpr UINT IDD_CHEQUE_TERCEIRO = 1538;
constexpr UINT IDD_FILTRO_CHEQUE_TERCEIRO = 1542;
ModeloDialogo DialogoChequeTerceiro();
ModeloDialogo DialogoFiltroChequeTerceiro();
// The accounting classification panel, a child page of the hosts' editors.
constexpr UINT IDD_CLASSIFICACAO = 1502;
ModeloDialogo DialogoClassificacao();
// Advance query and reversal of advances.
constexpr UINT IDD_ESTORNO_ADIANTAMENTOS = 151;
constexpr UINT IDD_CONSULTA_ADIANTAMENTO = 1563;
ModeloDialogo DialogoConsultaAdiantamento();
ModeloDialogo DialogoEstornoAdiantamentos();
// Address labels: the layout and the print or preview.
constexpr UINT IDD_LEIAUTE_ETIQUETAS = 1524;
ModeloDialogo DialogoLeiauteEtiquetas();
// The advance query's small icon (IconeConsultaAdiantamento.cpp).
constexpr UINT IDI_CONSULTA_ADIANTAMENTO = 1564;
ModeloBitmap IconeConsultaAdiantamento();
