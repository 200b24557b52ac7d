/*
 * Turns a title, its settlement and the person's record into texts ready to show, each stored at
 * its CampoCompensacao index; `tipo` affects only the settlement's net value.
 */
#include "ui/controls/CamposCompensacao.h"

#include <cstring>

#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "framework/ValoresTitulo.h"

namespace {

// A text field of a record, up to its terminator or its end.
template <std::size_t N>
CString TextoCampo(const char (&campo)[N])
{
  // strnlen stops at N, so a field filled to its last byte without a terminator is still read
  // within its bounds: a char[4] holding "ABCD" gives four characters.
  return CString(campo, static_cast<int>(strnlen(campo, N)));
}

}  // namespace

CString DataCurta(WORD data)
{
  char texto[TAMANHO_TEXTO_DATA] = {};
  DataParaString(data, texto, FALSE);
  return CString(texto);
}

CamposCompensacao MontaCamposCompensacao(const tagREG_RECPAGPS& titulo, const tagREG_BAIXAPS& baixa,
                                         const QVCFRT& pessoa, char tipo)
{
  CamposCompensacao campos;
  campos[CAMPO_NOME] = TextoCampo(pessoa.nome);
  campos[CAMPO_CPF_CNPJ] = TextoCampo(pessoa.documento);
  campos[CAMPO_NUMERO_TITULO] = TextoCampo(titulo.numeroTitulo);
  campos[CAMPO_EMISSAO] = DataCurta(titulo.emissao);
  campos[CAMPO_VENCIMENTO] = DataCurta(titulo.vencimento);
  campos[CAMPO_VALOR_TITULO] = FormataValor(titulo.valorTitulo);
  campos[CAMPO_VALOR_BAIXADO] = FormataValor(baixa.valorPrincipal);
  campos[CAMPO_TOTAL_COMPENSADO] = FormataValor(CalculaValorLiquidoBaixa(baixa, tipo));
  return campos;
}
