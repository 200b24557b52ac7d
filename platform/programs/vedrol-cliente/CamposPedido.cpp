/*
 * Reads and writes the fields of a REG_VEDROLPS by name, as text. A constant table gives each
 * listed field's name, kind and byte offset; PoeCampo picks a parser by the kind and stores the
 * result at the offset, and TextoDoCampo goes the other way. MotivoDaRecusa parses a refused date
 * again to say why. To show what changed in a record, ValoresDoPedido is taken before and after,
 * and CamposAlterados compares the two lists position by position.
 */
#include "CamposPedido.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "servers/interfaces/CalendarioCompacto.h"
#include "win32/CodePage.h"
#include "win32/Crt.h"

namespace {

// The name and the offset come from the same token and cannot drift apart. The kind is given by
// hand and must match the member's width, because it decides how many bytes are copied at that
// offset.
#define CAMPO(nome, tipo) CampoPedido{#nome, TipoCampo::tipo, offsetof(REG_VEDROLPS, nome)}

// The order here is also the order of the texts in ValoresDoPedido and of the lines in
// CamposAlterados.
constexpr CampoPedido CAMPOS[] = {
    CAMPO(vValorInicial, Moeda),
    CAMPO(vValorFinal, Moeda),
    CAMPO(lPosicaoPlano, Numero32),
    CAMPO(lNumeroIni, Numero32),
    CAMPO(lNumeroFim, Numero32),
    CAMPO(lRepresentante, Numero32),
    CAMPO(lNumeroSessao, Numero32),
    CAMPO(bsListaNiveis, Texto),
    CAMPO(bsArquivo, Texto),
    CAMPO(bsContas, Texto),
    CAMPO(bsModelo, Texto),
    CAMPO(bsRazaoSocial, Texto),
    CAMPO(bsTipoTitulo, Texto),
    CAMPO(bsTrans, Texto),
    CAMPO(bsEmpresa, Texto),
    CAMPO(iDataInicial, Data),
    CAMPO(iDataFinal, Data),
    CAMPO(iDataOcorreInicial, Data),
    CAMPO(iDataOcorreFinal, Data),
    CAMPO(iPonteiroCarteira, Numero16),
    CAMPO(iPonteiroDocumento, Numero16),
    CAMPO(iPonteiroCFRT, Numero16),
    CAMPO(iPonteiroRepresentante, Numero16),
    CAMPO(iPortador, Numero16),
    CAMPO(iTipoCobranca, Numero16),
    CAMPO(iOrdenacao, Numero16),
    CAMPO(iPonteiroHistorico, Numero16),
    CAMPO(iNumeroLivro, Numero16),
    CAMPO(iPaginaInicial, Numero16),
    CAMPO(iTamanhoLivro, Numero16),
    CAMPO(iCarteiraCobranca, Numero16),
    CAMPO(iUsuario, Numero16),
    CAMPO(cTipoData, Caractere),
    CAMPO(cTipoTitulo, Caractere),
    CAMPO(cTitulos, Caractere),
    CAMPO(cComissao, Caractere),
    CAMPO(cDetalharBaixas, Caractere),
    CAMPO(cConsiderarJuros, Caractere),
    CAMPO(cReceberPagar, Caractere),
    CAMPO(cSomenteResumo, Caractere),
    CAMPO(cStatusCFRT, Caractere),
    CAMPO(cTipoRecursos, Caractere),
    CAMPO(cPonteiroIndice, Caractere),
    CAMPO(cTipoPeriodo, Caractere),
    CAMPO(cPonteiroFormaPagamento, Caractere),
    CAMPO(cConciliado, Caractere),
    CAMPO(cIncideCPMF, Caractere),
    CAMPO(cPrevisao, Caractere),
    CAMPO(cStatusSomounoSaldo, Caractere),
    CAMPO(cListarApenasClassificacao, Caractere),
    CAMPO(cStatusEmitido, Caractere),
    CAMPO(cStatusCancelado, Caractere),
    CAMPO(cIncluirVerso, Caractere),
    CAMPO(cIncluirHistorico, Caractere),
    CAMPO(cSaltarPagina, Caractere),
    CAMPO(cSepararFilial, Caractere),
    CAMPO(cTipoRelatorio, Caractere),
    CAMPO(cRelatorio, Caractere),
    CAMPO(cSituacao, Caractere),
    CAMPO(cTipoCobranca, Caractere),
    CAMPO(cCodigoRelatorio, Caractere),
    CAMPO(cTotalizar, Caractere),
    CAMPO(cCorrigirValores, Caractere),
    CAMPO(cIncluirRecebimentosPagamentos, Caractere),
    CAMPO(cRelacionarContasFilial, Caractere),
};
// Adding or dropping a row means changing this number too.
static_assert(std::size(CAMPOS) == 65);

#undef CAMPO

constexpr int CASAS_MOEDA = 4;
// Ten to the power of CASAS_MOEDA; the two have to change together.
constexpr LONGLONG ESCALA_MOEDA = 10000;

// Copies bytes instead of casting the pointer, so neither alignment nor aliasing matters. T must
// have the width of the field: a wider one would take in its neighbours.
template <class T>
T Le(const REG_VEDROLPS& pedido, const CampoPedido& campo)
{
  T valor;
  std::memcpy(&valor, reinterpret_cast<const BYTE*>(&pedido) + campo.offset, sizeof valor);
  return valor;
}

template <class T>
void Escreve(REG_VEDROLPS& pedido, const CampoPedido& campo, T valor)
{
  std::memcpy(reinterpret_cast<BYTE*>(&pedido) + campo.offset, &valor, sizeof valor);
}

// Text fields are reached in place, by reference, because the work on them goes through the slot's
// own methods rather than through a copy of its bytes.
BstrSlot& SlotDe(REG_VEDROLPS& pedido, const CampoPedido& campo)
{
  return *reinterpret_cast<BstrSlot*>(reinterpret_cast<BYTE*>(&pedido) + campo.offset);
}

const BstrSlot& SlotDe(const REG_VEDROLPS& pedido, const CampoPedido& campo)
{
  return *reinterpret_cast<const BstrSlot*>(reinterpret_cast<const BYTE*>(&pedido) + campo.offset);
}

// Decimal digits only, at most `maximo`.
template <class T>
bool LeNumero(std::string_view texto, T maximo, T& valor)
{
  // all_of is true for an empty text, hence the separate test. Signs, spaces and separators are
  // refused here, which from_chars alone would not do for a minus or for trailing text.
  if (texto.empty() || !std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  unsigned long long lido = 0;
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), lido);
  // A number too long for 64 bits comes back as an error, a smaller one is held against maximo. On
  // refusal valor keeps what it had.
  if (erro != std::errc() || fim != texto.data() + texto.size() || lido > maximo)
    return false;
  valor = static_cast<T>(lido);
  return true;
}

// Reads an amount with a decimal comma into ten-thousandths. "-12,5" loses its sign, splits into
// "12" and "5", pads the decimals to "5000" and gives -(12 * 10000 + 5000) = -125000. Thousands
// separators are refused: in "1.234,56" the point is not a digit.
bool LeMoeda(std::string_view texto, LONGLONG& dezMilesimos)
{
  const bool negativo = !texto.empty() && texto.front() == '-';
  if (negativo)
    texto.remove_prefix(1);
  const std::size_t virgula = texto.find(',');
  const std::string_view inteira = texto.substr(0, virgula);
  std::string decimais(virgula == std::string_view::npos ? std::string_view() : texto.substr(virgula + 1));
  // "12," and "1,23456" are refused; with no comma at all the decimals are simply zeros.
  if (virgula != std::string_view::npos && (decimais.empty() || decimais.size() > CASAS_MOEDA))
    return false;
  decimais.resize(CASAS_MOEDA, '0');
  constexpr auto maior = static_cast<unsigned long long>(std::numeric_limits<LONGLONG>::max() / ESCALA_MOEDA);
  unsigned long long parteInteira = 0;
  unsigned long long parteDecimal = 0;
  if (!LeNumero(inteira, maior, parteInteira) || !LeNumero<unsigned long long>(decimais, ESCALA_MOEDA - 1, parteDecimal))
    return false;
  const auto valor = static_cast<LONGLONG>(parteInteira) * ESCALA_MOEDA + static_cast<LONGLONG>(parteDecimal);
  dezMilesimos = negativo ? -valor : valor;
  return true;
}

// The window of the records' compact dates.
constexpr WORD PRIMEIRO_ANO = 1927;
constexpr WORD ULTIMO_ANO = 2026;

// The two sides of the window are kept apart from plain bad input so that MotivoDaRecusa can name
// the limit that was crossed.
enum class LeituraData { Lida, Invalida, AntesDaJanela, DepoisDaJanela };

LeituraData LeData(std::string_view texto, WORD& data)
{
  // A text without a slash is the stored number itself, 0 to 65535, with no check against the
  // calendar. TextoData prints such a number when it finds no date for it, so that output can be
  // read back.
  if (texto.find('/') == std::string_view::npos)
    return LeNumero<WORD>(texto, 0xFFFF, data) ? LeituraData::Lida : LeituraData::Invalida;
  const std::size_t barra1 = texto.find('/');
  const std::size_t barra2 = texto.find('/', barra1 + 1);
  if (barra2 == std::string_view::npos)
    return LeituraData::Invalida;
  WORD dia = 0;
  WORD mes = 0;
  WORD ano = 0;
  const std::string_view textoAno = texto.substr(barra2 + 1);
  // Day and month may have one or two digits, the year needs four. A third slash ends up in the
  // year and fails as a non-digit: "1/2/3/20" leaves "3/20".
  if (barra1 > 2 || barra2 - barra1 - 1 > 2 || textoAno.size() != 4 || !LeNumero<WORD>(texto.substr(0, barra1), 31, dia) ||
      !LeNumero<WORD>(texto.substr(barra1 + 1, barra2 - barra1 - 1), 12, mes) || !LeNumero<WORD>(textoAno, 9999, ano))
    return LeituraData::Invalida;
  // The year is judged before the day is known to exist, so "31/02/2030" is reported as past the
  // window and not as invalid.
  if (dia != 0 && mes != 0 && ano > ULTIMO_ANO)
    return LeituraData::DepoisDaJanela;
  if (dia != 0 && mes != 0 && ano < PRIMEIRO_ANO)
    return LeituraData::AntesDaJanela;
  const WORD compacta = DataCompacta(dia, mes, ano);
  // Zero from DataCompacta is taken as "no such date"; data is left untouched.
  if (compacta == 0)
    return LeituraData::Invalida;
  data = compacta;
  return LeituraData::Lida;
}

// Digits are the byte's number (report codes, on/off switches); any other
// single character is that letter.
bool LeCaractere(std::string_view texto, BYTE& caractere)
{
  // "1" becomes byte 1, not the character '1'. A number above 255 is refused here and does not go
  // on to the letter branch.
  if (!texto.empty() && std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return LeNumero<BYTE>(texto, 0xFF, caractere);
  const std::string convertido = Utf8ParaCp1252(texto);
  // The length is tested after the conversion: "ç" has two bytes in UTF-8 but one in Windows-1252.
  if (convertido.size() != 1)
    return false;
  caractere = static_cast<BYTE>(convertido.front());
  return true;
}

std::string TextoMoeda(LONGLONG dezMilesimos)
{
  const bool negativo = dezMilesimos < 0;
  // Negating as unsigned also works for the lowest LONGLONG, whose positive counterpart does not
  // fit the signed type.
  const auto absoluto = negativo ? 0ull - static_cast<unsigned long long>(dezMilesimos)
                                 : static_cast<unsigned long long>(dezMilesimos);
  std::string texto = CrtFormat("%s%I64u", negativo ? "-" : "", static_cast<UINT64>(absoluto / ESCALA_MOEDA));
  // The padding keeps leading zeros: 10050 splits into 1 and "0050", which after trimming gives
  // "1,005". An amount without decimals loses the comma too.
  std::string decimais = CrtFormat("%04I64u", static_cast<UINT64>(absoluto % ESCALA_MOEDA));
  while (!decimais.empty() && decimais.back() == '0')
    decimais.pop_back();
  if (!decimais.empty())
    texto += "," + decimais;
  return texto;
}

std::string TextoData(WORD data)
{
  const WORD mesAno = MesAnoDaData(data);
  if (mesAno != 0) {
    // mesAno counts months from 1: 1 gives January 1848 and 14 gives 1848 + 13 / 12 = 1849, month
    // 13 % 12 + 1 = 2.
    const auto ano = static_cast<WORD>(1848 + (mesAno - 1) / 12);
    const auto mes = static_cast<WORD>((mesAno - 1) % 12 + 1);
    if (const WORD primeiro = DataCompacta(1, mes, ano); primeiro != 0)
      return CrtFormat("%02u/%02u/%04u", data - primeiro + 1u, unsigned{mes}, unsigned{ano});
  }
  return CrtFormat("%u", unsigned{data});
}

std::string TextoCaractere(BYTE caractere)
{
  // Digits are printed by their code because LeCaractere reads digits as a number: byte 0x30 shows
  // as "48", which reads back as the same byte. Blanks, control codes and bytes from 0x7F up are
  // shown as numbers too.
  if (caractere > 0x20 && caractere < 0x7F && !(caractere >= '0' && caractere <= '9'))
    return std::string(1, static_cast<char>(caractere));
  return CrtFormat("%u", unsigned{caractere});
}

std::string TextoDoBstr(BSTR texto)
{
  // Without quotes, so that a null string differs from an empty one ("") and from the text "null".
  if (texto == nullptr)
    return "null";
  std::string aspas = "\"";
  aspas += Cp1252ParaUtf8(Utf16ParaCp1252(std::u16string_view(texto, SysStringLen(texto))));
  aspas += '"';
  return aspas;
}

}  // namespace

std::span<const CampoPedido> CamposPedido() { return CAMPOS; }

// The name must match exactly, case included; nullptr means there is no such field. The pointer
// leads into the constant table and stays valid.
const CampoPedido* CampoPorNome(std::string_view nome)
{
  for (const CampoPedido& campo : CAMPOS)
    if (nome == campo.nome)
      return &campo;
  return nullptr;
}

// Each kind is parsed into a local first and stored only on success, so a false return leaves
// pedido as it was.
bool PoeCampo(REG_VEDROLPS& pedido, const CampoPedido& campo, std::string_view valor)
{
  switch (campo.tipo) {
    case TipoCampo::Moeda: {
      LONGLONG dezMilesimos = 0;
      if (!LeMoeda(valor, dezMilesimos))
        return false;
      Escreve(pedido, campo, CyDe(dezMilesimos));
      return true;
    }
    case TipoCampo::Numero32: {
      ULONG numero = 0;
      if (!LeNumero<ULONG>(valor, 0xFFFFFFFFu, numero))
        return false;
      Escreve(pedido, campo, numero);
      return true;
    }
    case TipoCampo::Numero16: {
      WORD numero = 0;
      if (!LeNumero<WORD>(valor, 0xFFFF, numero))
        return false;
      Escreve(pedido, campo, numero);
      return true;
    }
    case TipoCampo::Data: {
      WORD data = 0;
      if (LeData(valor, data) != LeituraData::Lida)
        return false;
      Escreve(pedido, campo, data);
      return true;
    }
    case TipoCampo::Caractere: {
      BYTE caractere = 0;
      if (!LeCaractere(valor, caractere))
        return false;
      Escreve(pedido, campo, caractere);
      return true;
    }
    case TipoCampo::Texto: {
      const std::u16string largo = Cp1252ParaUtf16(Utf8ParaCp1252(valor));
      // The length is passed along, so the string does not depend on a terminator.
      const BSTR texto = SysAllocStringLen(largo.data(), static_cast<UINT>(largo.size()));
      if (texto == nullptr)
        return false;
      // The slot receives the new string; this function does not free it.
      SlotDe(pedido, campo).Guarda(texto);
      return true;
    }
  }
  return false;
}

// Meant for a value PoeCampo has just refused: it does not check that, and an accepted one would
// get a refusal text as well. The parsed date is thrown away.
std::string MotivoDaRecusa(const CampoPedido& campo, std::string_view valor)
{
  WORD data = 0;
  if (campo.tipo == TipoCampo::Data) {
    switch (LeData(valor, data)) {
      case LeituraData::DepoisDaJanela:
        return CrtFormat("data posterior a 31/12/%u, a última que os registros guardam", unsigned{ULTIMO_ANO});
      case LeituraData::AntesDaJanela:
        return CrtFormat("data anterior a 01/01/%u, a primeira que os registros guardam", unsigned{PRIMEIRO_ANO});
      default:
        return "valor que o campo não aceita: uma data é dd/mm/aaaa, dia que existe";
    }
  }
  return "valor que o campo não aceita";
}

std::string TextoDoCampo(const REG_VEDROLPS& pedido, const CampoPedido& campo)
{
  switch (campo.tipo) {
    case TipoCampo::Moeda:
      return TextoMoeda(Le<CY>(pedido, campo).int64);
    case TipoCampo::Numero32:
      return CrtFormat("%u", Le<ULONG>(pedido, campo));
    case TipoCampo::Numero16:
      return CrtFormat("%u", unsigned{Le<WORD>(pedido, campo)});
    case TipoCampo::Data:
      return TextoData(Le<WORD>(pedido, campo));
    case TipoCampo::Caractere:
      return TextoCaractere(Le<BYTE>(pedido, campo));
    case TipoCampo::Texto:
      return TextoDoBstr(SlotDe(pedido, campo).Resolve());
  }
  return std::string();
}

std::vector<std::string> ValoresDoPedido(const REG_VEDROLPS& pedido)
{
  std::vector<std::string> valores;
  for (const CampoPedido& campo : CAMPOS)
    valores.push_back(TextoDoCampo(pedido, campo));
  return valores;
}

// Both lists must come from ValoresDoPedido, since a text is tied to its field only by position. A
// change reads "iPortador: 0 -> 5"; if one list is shorter, the comparison stops at its end.
std::vector<std::string> CamposAlterados(const std::vector<std::string>& antes, const std::vector<std::string>& depois)
{
  std::vector<std::string> linhas;
  for (std::size_t i = 0; i < std::size(CAMPOS) && i < antes.size() && i < depois.size(); ++i)
    if (antes[i] != depois[i])
      linhas.push_back(std::string(CAMPOS[i].nome) + ": " + antes[i] + " -> " + depois[i]);
  return linhas;
}
