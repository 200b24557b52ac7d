/*
 * Ties the panel's message numbers to their fallback texts; MENSAGEM_SILENCIOSA has none because
 * TrataResultadoLinha skips it.
 */
#include "ui/classification/DlgClassificacaoMensagens.h"

namespace {

constexpr TextoPadraoMensagem TEXTOS_PADRAO[] = {
    {MENSAGEM_SEM_FILIAL_TITULO, "Informe a filial do título antes de classificá-lo."},
    {MENSAGEM_DIFERENCA_VALOR, "A soma das classificações não confere com o valor do documento."},
    {MENSAGEM_SEM_LINHAS, "Informe a classificação contábil do documento."},
    {MENSAGEM_COMPLEMENTO_INVALIDO, "Complemento do histórico inválido."},
    {MENSAGEM_HISTORICO_OBRIGATORIO, "A grade contábil exige histórico ou complemento."},
};

}  // namespace

// The header's extern declaration gives this constant external linkage; without it the name would
// stay local.
constexpr MensagensZR MENSAGENS_CLASSIFICACAO{TEXTOS_PADRAO};
