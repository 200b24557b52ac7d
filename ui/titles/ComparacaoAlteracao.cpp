/*
 * Lists the differences between two versions of a title or of a treasury entry, as label, old text
 * and new text. Each record type has a table giving the position, size and display kind of its
 * compared fields; one generic routine walks the table, compares the bytes of both records and
 * formats those that differ. Plain values are formatted here, while codes are turned into names by
 * the NomesCodigos the caller passes. To compare another field, add a row to the table; a new
 * display kind also needs a look at Exibe.
 */
#include "ui/titles/ComparacaoAlteracao.h"

#include <cstddef>
#include <cstring>
#include <span>

#include "framework/Datas.h"
#include "framework/Formatacao.h"

namespace {

// The largest size_t stands for "no condition", because position 0 is a legitimate field position.
constexpr std::size_t SEM_CONDICAO = static_cast<std::size_t>(-1);

// A compared field: where it lies in the record, and, for some, a field of
// the new record that must not be zero for a change to count.
struct CampoComparado {
  const char* rotulo;
  std::size_t posicao;
  std::size_t tamanho;
  Exibicao exibicao;
  // The defaults let table rows without a condition simply leave out the last two values.
  std::size_t condicao = SEM_CONDICAO;
  std::size_t tamanhoCondicao = 0;
};

// Expands to two initialisers, position and size, so one use fills two members of CampoComparado.
// Taking both from the same member keeps them in step when the record changes.
#define CAMPO(Registro, membro) offsetof(Registro, membro), sizeof(Registro::membro)
// Same expansion under another name: placed last in a row, it fills the condition's position and
// size.
#define SE_NAO_ZERO(Registro, membro) CAMPO(Registro, membro)

using T = tagREG_RECPAGPS;
// Changes are reported in the order of these rows. "Filial Conta" depends on the ledger account,
// not on itself: a changed branch is left out when the new title has no ledger account.
constexpr CampoComparado CAMPOS_TITULO[] = {
    {"Valor Moeda", CAMPO(T, valorMoeda), Exibicao::Valor},
    {"Valor Título", CAMPO(T, valorTitulo), Exibicao::Valor},
    {"Valor Cobrança", CAMPO(T, valorCobranca), Exibicao::Valor},
    {"Valor Juros", CAMPO(T, valorJuros), Exibicao::Valor},
    {"Nosso Número", CAMPO(T, numeroNossoNumero), Exibicao::Numero},
    {"Cliente/Fornecedor", CAMPO(T, clienteFornecedor), Exibicao::Pessoa},
    {"Documento Contábil", CAMPO(T, documentoContabil), Exibicao::Numero},
    {"Perc. Juros", CAMPO(T, percJuros), Exibicao::Numero},
    {"Perc. Multa", CAMPO(T, percMulta), Exibicao::Numero},
    {"Perc. Desc. Condicional", CAMPO(T, percDescCondicional), Exibicao::Numero},
    {"Filial", CAMPO(T, filial), Exibicao::Filial},
    {"Portador", CAMPO(T, portador), Exibicao::Portador},
    {"Emissão", CAMPO(T, emissao), Exibicao::Data},
    {"Vencimento", CAMPO(T, vencimento), Exibicao::Data},
    {"Início Vig. Multa", CAMPO(T, inicioVigMulta), Exibicao::Data},
    {"Validade Desconto", CAMPO(T, validadeDesconto), Exibicao::Data},
    {"Data Contábil", CAMPO(T, dataContabil), Exibicao::Data},
    {"Grade Contábil", CAMPO(T, gradeContabil), Exibicao::GradeContabil},
    {"Data Ent/Sai", CAMPO(T, dataEntSai), Exibicao::Data},
    {"Histórico", CAMPO(T, historico), Exibicao::Historico},
    {"Conta Contábil", CAMPO(T, contaContabil), Exibicao::ContaContabil, SE_NAO_ZERO(T, contaContabil)},
    {"Conta Gerencial", CAMPO(T, contaGerencial), Exibicao::ContaGerencial},
    {"Filial Conta", CAMPO(T, filialConta), Exibicao::Filial, SE_NAO_ZERO(T, contaContabil)},
    {"Tipo Documento", CAMPO(T, tipoDocumento), Exibicao::TipoDocumento},
    {"Data Início Juros", CAMPO(T, dataInicioJuros), Exibicao::Data},
    {"Conta Bancária", CAMPO(T, contaBancaria), Exibicao::ContaBancaria},
    {"Número Título", CAMPO(T, numeroTitulo), Exibicao::Texto},
    {"Nosso Número", CAMPO(T, nossoNumero), Exibicao::Texto},
    {"Cobrança", CAMPO(T, cobranca), Exibicao::TipoCobranca},
    {"Forma Pagto", CAMPO(T, formaPagto), Exibicao::FormaPagto},
    {"Previsão", CAMPO(T, previsao), Exibicao::Marca},
};

using L = tagREG_TESOURARIAPS;
// Here "Filial Conta" is conditioned on its own new value, unlike in the titles' table: a branch
// changed to zero is not listed, even when the entry has a ledger account.
constexpr CampoComparado CAMPOS_LANCAMENTO[] = {
    {"Nro. Documento", CAMPO(L, numeroDocumento), Exibicao::Texto},
    {"Valor", CAMPO(L, valor), Exibicao::Valor},
    {"Cliente/Fornecedor", CAMPO(L, clienteFornecedor), Exibicao::Pessoa},
    {"Conta Entrada", CAMPO(L, contaEntrada), Exibicao::ContaContabil},
    {"Conta Saída", CAMPO(L, contaSaida), Exibicao::ContaContabil},
    {"Data Lançamento", CAMPO(L, dataLancamento), Exibicao::Data},
    {"Data Vencimento", CAMPO(L, dataVencimento), Exibicao::Data},
    {"Data Disponibilidade", CAMPO(L, dataDisponibilidade), Exibicao::Data},
    {"Filial", CAMPO(L, filial), Exibicao::Filial},
    {"Filial Saída", CAMPO(L, filialSaida), Exibicao::Filial},
    {"Histórico", CAMPO(L, historico), Exibicao::Historico},
    {"Grade Contábil", CAMPO(L, gradeContabil), Exibicao::GradeContabil},
    {"Conta Contábil", CAMPO(L, contaContabil), Exibicao::ContaContabil, SE_NAO_ZERO(L, contaContabil)},
    {"Conta Gerencial", CAMPO(L, contaGerencial), Exibicao::ContaGerencial},
    {"Filial Conta", CAMPO(L, filialConta), Exibicao::Filial, SE_NAO_ZERO(L, filialConta)},
    {"Transação", CAMPO(L, transacao), Exibicao::Transacao},
    {"Tipo Documento", CAMPO(L, tipoDocumento), Exibicao::TipoDocumento},
    {"Forma Pagto", CAMPO(L, formaPagto), Exibicao::FormaPagto},
    {"Valor Moeda", CAMPO(L, valorMoeda), Exibicao::Valor},
    {"Previsão", CAMPO(L, previsao), Exibicao::Marca},
};

#undef SE_NAO_ZERO
#undef CAMPO

// The field's bytes of a record.
using Bytes = std::span<const BYTE>;

// A number field of 1 (unsigned), 2 (unsigned) or 4 bytes (signed).
LONG Inteiro(Bytes campo)
{
  // Sizes other than 1 and 2 are read as four bytes, so a field shown as a number, date or code
  // must have 1, 2 or 4 bytes. Two bytes FF FF give 65535, not -1.
  switch (campo.size()) {
    case 1: return campo[0];
    case 2: {
      WORD valor;
      // Copied, since the field's bytes may not be aligned for its type.
      std::memcpy(&valor, campo.data(), sizeof valor);
      return valor;
    }
    default: {
      LONG valor;
      std::memcpy(&valor, campo.data(), sizeof valor);
      return valor;
    }
  }
}

bool Zero(Bytes campo)
{
  // Tests bytes rather than a number, so it serves a condition field of any size.
  for (const BYTE b : campo)
    if (b != 0) return false;
  return true;
}

// Texts up to the first zero byte within the field.
CString TextoDoCampo(Bytes campo)
{
  // The search stops at the end of the field: a text that fills it has no zero byte, and its whole
  // size is then taken.
  const void* fim = std::memchr(campo.data(), 0, campo.size());
  const std::size_t tamanho = fim != nullptr ? static_cast<const BYTE*>(fim) - campo.data() : campo.size();
  return CString(std::string_view(reinterpret_cast<const char*>(campo.data()), tamanho));
}

// Texts are equal when they match up to their first zero byte, so leftovers after the terminator
// do not count as a change. Other fields are compared byte by byte over their whole size.
bool Iguais(const CampoComparado& campo, Bytes antigo, Bytes novo)
{
  if (campo.exibicao == Exibicao::Texto) return TextoDoCampo(antigo) == TextoDoCampo(novo);
  return std::memcmp(antigo.data(), novo.data(), campo.tamanho) == 0;
}

CString Exibe(const CampoComparado& campo, Bytes valor, NomesCodigos& nomes)
{
  switch (campo.exibicao) {
    case Exibicao::Texto:
      return TextoDoCampo(valor);
    case Exibicao::Valor: {
      CY montante;
      // Reads eight bytes whatever the field's size, so Exibicao::Valor is for currency fields
      // alone.
      std::memcpy(&montante, valor.data(), sizeof montante);
      return FormataValorDecimais(montante, 2);
    }
    case Exibicao::Numero: {
      CString texto;
      texto.Format("%d", static_cast<int>(Inteiro(valor)));
      return texto;
    }
    case Exibicao::Data: {
      char texto[TAMANHO_TEXTO_DATA] = {};
      DataParaString(static_cast<WORD>(Inteiro(valor)), texto, FALSE);
      return CString(texto);
    }
    case Exibicao::Marca:
      // Any byte other than 'S' shows as "Não", a zero byte included.
      return valor[0] == 'S' ? "Sim" : "Não";
    default:
      // The remaining kinds are codes, such as person, branch or account; the kind tells the
      // caller's object which sort of name to look up.
      return nomes.Nome(campo.exibicao, Inteiro(valor));
  }
}

// Treats both records as bytes, so the same loop serves each record type. The table must belong to
// Registro: its positions are applied without a check, and another record's table would compare
// unrelated bytes or read past the end.
template <class Registro>
std::vector<Alteracao> Compara(std::span<const CampoComparado> campos, const Registro& antigo, const Registro& novo,
                               NomesCodigos& nomes)
{
  const auto* bytesAntigo = reinterpret_cast<const BYTE*>(&antigo);
  const auto* bytesNovo = reinterpret_cast<const BYTE*>(&novo);
  std::vector<Alteracao> alteracoes;
  for (const CampoComparado& campo : campos) {
    const Bytes valorAntigo(bytesAntigo + campo.posicao, campo.tamanho);
    const Bytes valorNovo(bytesNovo + campo.posicao, campo.tamanho);
    if (Iguais(campo, valorAntigo, valorNovo)) continue;
    // Looks at the new record alone: a ledger account changed from 0 to 120 is listed, but one
    // changed from 120 to 0 is not.
    if (campo.condicao != SEM_CONDICAO && Zero(Bytes(bytesNovo + campo.condicao, campo.tamanhoCondicao))) continue;
    // Formatting comes after both tests, so names are looked up for reported changes and not for
    // every field.
    alteracoes.push_back({campo.rotulo, Exibe(campo, valorAntigo, nomes), Exibe(campo, valorNovo, nomes)});
  }
  return alteracoes;
}

}  // namespace

std::vector<Alteracao> ComparaTitulos(const tagREG_RECPAGPS& antigo, const tagREG_RECPAGPS& novo,
                                      NomesCodigos& nomes)
{
  // The explicit span is needed: the template cannot deduce Registro and also convert the array
  // from a bare table of unknown kind by itself in a way that ties them, so the pairing of table
  // and record is made here by hand.
  return Compara(std::span<const CampoComparado>(CAMPOS_TITULO), antigo, novo, nomes);
}

std::vector<Alteracao> ComparaLancamentos(const tagREG_TESOURARIAPS& antigo, const tagREG_TESOURARIAPS& novo,
                                          NomesCodigos& nomes)
{
  return Compara(std::span<const CampoComparado>(CAMPOS_LANCAMENTO), antigo, novo, nomes);
}
