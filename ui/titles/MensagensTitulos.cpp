/*
 * Ties the title dialogs' refusal numbers to fallback sentences and builds from them the one
 * constant object the dialogs call to show a message.
 */
#include "ui/titles/MensagensTitulos.h"

namespace {

// Each number of MensagemTitulos has one row here: a number added to the enum needs a row too, or
// it has no fallback text when the message file lacks it.
constexpr TextoPadraoMensagem TEXTOS_PADRAO[] = {
    {MENSAGEM_VENCIMENTO_ANTES_EMISSAO, "A data de vencimento não pode ser anterior à data de emissão."},
    {MENSAGEM_SEM_FILIAL, "Informe a filial."},
    {MENSAGEM_SEM_TIPO_DOCUMENTO, "Informe o tipo de documento."},
    {MENSAGEM_PRIMEIRO_VENCIMENTO, "As datas de vencimento não podem ser anteriores à data de emissão."},
    {MENSAGEM_SEM_CONTA, "Informe o sacado/cedente."},
    {MENSAGEM_SEM_DOCUMENTO, "Informe o número do documento."},
    {MENSAGEM_SEM_GRADE, "Informe a grade contábil dos lançamentos."},
    {MENSAGEM_MES_LIMITE, "A data de emissão das cópias ultrapassa o mês limite de lançamentos."},
    {MENSAGEM_SEM_VEZES, "Informe quantas vezes o lançamento deve ser multiplicado."},
    {MENSAGEM_SEM_INTERVALO,
     "Informe o intervalo para vencimento ou marque a opção de diferenciar o número de documento."},
    {MENSAGEM_DOCUMENTO_SEM_ESPACO, "O número do documento não comporta o diferenciador das parcelas."},
    {MENSAGEM_GRADE_VALOR_NF,
     "A grade contábil do título é contabilizada pelo valor da nota fiscal. Escolha uma grade que exija "
     "esse valor ou multiplique como previsão."},
    {MENSAGEM_FORA_DO_PERIODO, "A data de emissão das cópias está fora do período de lançamentos da filial."},
    {MENSAGEM_MES_FECHADO, "A data de emissão das cópias está em um mês já encerrado."},
    {MENSAGEM_VARIACAO_SUBSTITUICAO, "A soma dos títulos novos deve ser igual ao valor total a substituir."},
    {MENSAGEM_PRIMEIRA_IGUAL_TOTAL, "O valor da primeira parcela não pode ser igual ao valor total a substituir."},
    {MENSAGEM_CONVERSAO_MOEDA, "Não foi possível converter o valor em moeda do lançamento."},
};

}  // namespace

// A constexpr object at namespace scope has internal linkage unless declared extern before, so the
// header must stay included here for other sources to link to it.
constexpr MensagensZR MENSAGENS_TITULOS{TEXTOS_PADRAO};
