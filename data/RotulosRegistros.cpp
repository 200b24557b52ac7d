/*
 * Pairs record field offsets with the Portuguese labels shown for them, in one constant table per
 * record type, and turns a title, a settlement or a withholding kind into display data. An entry
 * carries no type or size, so whoever reads a field through its offset must already know both. No
 * state is kept here, so the functions can be called in any order.
 */
#include "data/RotulosRegistros.h"

#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"

namespace {

// Offsets must keep rising down the table, the order the header promises, so a new field goes at
// its place in the record and not at the end. A label does not identify a field: "Nosso Número"
// stands for both numeroNossoNumero and nossoNumero, so search by offset.
constexpr RotuloCampo kRotulosTitulo[] = {
    {offsetof(tagREG_RECPAGPS, valorMoeda), "Valor Moeda"},
    {offsetof(tagREG_RECPAGPS, valorTitulo), "Valor Título"},
    {offsetof(tagREG_RECPAGPS, valorJuros), "Valor Juros"},
    {offsetof(tagREG_RECPAGPS, valorCobranca), "Valor Cobrança"},
    {offsetof(tagREG_RECPAGPS, numeroNossoNumero), "Nosso Número"},
    {offsetof(tagREG_RECPAGPS, clienteFornecedor), "Cliente/Fornecedor"},
    {offsetof(tagREG_RECPAGPS, documentoContabil), "Documento Contábil"},
    {offsetof(tagREG_RECPAGPS, percJuros), "Perc. Juros"},
    {offsetof(tagREG_RECPAGPS, percMulta), "Perc. Multa"},
    {offsetof(tagREG_RECPAGPS, percDescCondicional), "Perc. Desc. Condicional"},
    {offsetof(tagREG_RECPAGPS, filial), "Filial"},
    {offsetof(tagREG_RECPAGPS, portador), "Portador"},
    {offsetof(tagREG_RECPAGPS, emissao), "Emissão"},
    {offsetof(tagREG_RECPAGPS, vencimento), "Vencimento"},
    {offsetof(tagREG_RECPAGPS, inicioVigMulta), "Início Vig. Multa"},
    {offsetof(tagREG_RECPAGPS, validadeDesconto), "Validade Desconto"},
    {offsetof(tagREG_RECPAGPS, dataContabil), "Data Contábil"},
    {offsetof(tagREG_RECPAGPS, gradeContabil), "Grade Contábil"},
    {offsetof(tagREG_RECPAGPS, dataEntSai), "Data Ent/Sai"},
    {offsetof(tagREG_RECPAGPS, historico), "Histórico"},
    {offsetof(tagREG_RECPAGPS, contaContabil), "Conta Contábil"},
    {offsetof(tagREG_RECPAGPS, contaGerencial), "Conta Gerencial"},
    {offsetof(tagREG_RECPAGPS, filialConta), "Filial Conta"},
    {offsetof(tagREG_RECPAGPS, tipoDocumento), "Tipo Documento"},
    {offsetof(tagREG_RECPAGPS, dataInicioJuros), "Data Início Juros"},
    {offsetof(tagREG_RECPAGPS, contaBancaria), "Conta Bancária"},
    {offsetof(tagREG_RECPAGPS, numeroTitulo), "Número Título"},
    {offsetof(tagREG_RECPAGPS, nossoNumero), "Nosso Número"},
    {offsetof(tagREG_RECPAGPS, cobranca), "Cobrança"},
    {offsetof(tagREG_RECPAGPS, formaPagto), "Forma Pagto"},
    {offsetof(tagREG_RECPAGPS, previsao), "Previsão"},
};

// The other amounts that TotalBaixa sums, such as juros and multa, have no entry here.
constexpr RotuloCampo kRotulosBaixa[] = {
    {offsetof(tagREG_BAIXAPS, dataBaixa), "Data Baixa"},
    {offsetof(tagREG_BAIXAPS, valorPrincipal), "Vlr. Líquido"},
    {offsetof(tagREG_BAIXAPS, banco), "Banco"},
    {offsetof(tagREG_BAIXAPS, vencimentoPagto), "Vcto. Pagto"},
    {offsetof(tagREG_BAIXAPS, disponibilidade), "Disponibilidade"},
    {offsetof(tagREG_BAIXAPS, filial), "Filial"},
    {offsetof(tagREG_BAIXAPS, numero), "Número"},
};

// These offsets belong to tagREG_TESOURARIAPS alone: "Filial" and "Histórico" also label title
// fields, so an offset must be used with the record type of its own table.
constexpr RotuloCampo kRotulosLancamento[] = {
    {offsetof(tagREG_TESOURARIAPS, numeroDocumento), "Nro. Documento"},
    {offsetof(tagREG_TESOURARIAPS, valor), "Valor"},
    {offsetof(tagREG_TESOURARIAPS, valorMoeda), "Valor Moeda"},
    {offsetof(tagREG_TESOURARIAPS, clienteFornecedor), "Cliente/Fornecedor"},
    {offsetof(tagREG_TESOURARIAPS, contaEntrada), "Conta Entrada"},
    {offsetof(tagREG_TESOURARIAPS, contaSaida), "Conta Saída"},
    {offsetof(tagREG_TESOURARIAPS, dataLancamento), "Data Lançamento"},
    {offsetof(tagREG_TESOURARIAPS, dataVencimento), "Data Vencimento"},
    {offsetof(tagREG_TESOURARIAPS, dataDisponibilidade), "Data Disponibilidade"},
    {offsetof(tagREG_TESOURARIAPS, filial), "Filial"},
    {offsetof(tagREG_TESOURARIAPS, filialSaida), "Filial Saída"},
    {offsetof(tagREG_TESOURARIAPS, historico), "Histórico"},
    {offsetof(tagREG_TESOURARIAPS, gradeContabil), "Grade Contábil"},
    {offsetof(tagREG_TESOURARIAPS, contaContabil), "Conta Contábil"},
    {offsetof(tagREG_TESOURARIAPS, contaGerencial), "Conta Gerencial"},
    {offsetof(tagREG_TESOURARIAPS, filialConta), "Filial Conta"},
    {offsetof(tagREG_TESOURARIAPS, transacao), "Transação"},
    {offsetof(tagREG_TESOURARIAPS, tipoDocumento), "Tipo Documento"},
    {offsetof(tagREG_TESOURARIAPS, formaPagto), "Forma Pagto"},
    {offsetof(tagREG_TESOURARIAPS, previsao), "Previsão"},
};

}  // namespace

// The spans view the arrays above, which live as long as the program: nothing is copied and
// nothing is to be freed.
std::span<const RotuloCampo> RotulosTitulo() { return kRotulosTitulo; }
std::span<const RotuloCampo> RotulosBaixa() { return kRotulosBaixa; }
std::span<const RotuloCampo> RotulosLancamento() { return kRotulosLancamento; }

CString TextoTitulo(WORD mesAno, LONG numero)
{
  char mesAnoTexto[16] = {};
  MesAnoParaString(mesAno, mesAnoTexto, FALSE);
  CString texto;
  // The number gets zeros up to six digits, but a longer one is not cut: 1234567 keeps its seven
  // digits and the text grows.
  texto.Format("%04s-%06d ", mesAnoTexto, numero);
  return texto;
}

CString TextoTitulo(const tagREG_RECPAGPS& titulo)
{
  return TextoTitulo(DataParaMesAno(titulo.emissao), titulo.numero);
}

CY TotalBaixa(const tagREG_BAIXAPS& baixa)
{
  // By value: the packed amounts are not aligned for a reference.
  const CY principal = baixa.valorPrincipal, juros = baixa.juros, multa = baixa.multa;
  const CY desconto = baixa.desconto, adiantamento = baixa.adiantamento, abatimentos = baixa.abatimentos;
  const CY devolucoes = baixa.devolucoes, variacaoMonetaria = baixa.variacaoMonetaria;
  const CY variacaoCambial = baixa.variacaoCambial, comissao = baixa.comissao;
  const CY despesasCartoriais = baixa.despesasCartoriais;
  // Example: principal 100,00, juros 5,00, multa 2,00 and desconto 10,00, the rest 0, give 97,00,
  // held as 970000. The two variations are added with their sign, so a negative one lowers the
  // total.
  return principal + juros + multa - desconto - adiantamento - abatimentos - devolucoes + variacaoMonetaria +
         variacaoCambial - comissao - despesasCartoriais;
}

// Returns string literals, so the result is never null and the caller must not free it.
const char* NomeTipoRetencao(BYTE tipoRetencao)
{
  switch (tipoRetencao) {
    case RETENCAO_IRRF:
      return "IRRF";
    case RETENCAO_ISS:
      return "ISS";
    case RETENCAO_PIS_COFINS_CSLL:
      return "PIS/COFINS/CSLL";
    case RETENCAO_PIS:
      return "PIS";
    case RETENCAO_COFINS:
      return "COFINS";
    case RETENCAO_CSLL:
      return "CSLL";
    // INSS has no case of its own and shares this branch with unknown kinds, so a new kind needs a
    // case above or it shows as INSS.
    default:
      return "INSS";
  }
}
