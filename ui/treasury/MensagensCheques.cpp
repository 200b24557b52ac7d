/*
 * Pairs each cheque message number with its fallback text and builds the shared MENSAGENS_CHEQUES
 * from the table.
 */
#include "ui/treasury/MensagensCheques.h"

namespace {

constexpr TextoPadraoMensagem TEXTOS_PADRAO[] = {
    {MENSAGEM_VALOR_ZERADO, "O valor deve ser maior que zero."},
    {MENSAGEM_SEM_BANCO, "Informe o banco do cheque."},
    {MENSAGEM_SEM_AGENCIA, "Informe a agência do cheque."},
    {MENSAGEM_SEM_CONTA, "Informe a conta corrente do cheque."},
    {MENSAGEM_SEM_DIGITO, "Informe o dígito da conta corrente."},
    {MENSAGEM_SEM_NUMERO, "Informe o número do cheque."},
    {MENSAGEM_CPF_CNPJ_INVALIDO, "CPF/CNPJ inválido."},
    {MENSAGEM_VENCIMENTO_DIFERENTE, "O vencimento do cheque deve ser igual ao vencimento informado."},
};

}  // namespace

// The extern declaration in the header gives this constant external linkage; a constexpr object
// would otherwise be local to this source.
constexpr MensagensZR MENSAGENS_CHEQUES{TEXTOS_PADRAO};
