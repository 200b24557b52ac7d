/*
 * Spells decimal amounts in Portuguese words, with or without the currency. PorExtenso takes off
 * the sign, has FormaDeTrabalho check the text and pad it to a fixed 21-character layout, cuts
 * that into six groups of three digits plus the cents, and joins the words of each group. Value
 * and number share this path and differ only in the PalavrasMoeda they pass. The CY functions
 * first truncate to the cent and convert to text, then capitalise the result. The two text helpers
 * at the end each keep one buffer per thread, so their answers are copied into a std::string at
 * once.
 */
#include "framework/Extenso.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "framework/CQVCurrencyEx.h"
#include "framework/Conversoes.h"

namespace {

constexpr std::size_t TAMANHO_BUFFER = 256;

// Working form of an amount: 18 integer digits, ',' and two decimals.
constexpr std::size_t TAMANHO_FORMA = 21;
// The six groups of three digits cover exactly these 18.
constexpr std::size_t DIGITOS_INTEIROS = 18;
constexpr int GRUPOS_INTEIROS = 6;
constexpr int GRUPOS_COM_ESCALA = 4;  // quatrilhões to milhões

// Large enough for the longest words of any accepted text.
constexpr std::size_t TAMANHO_PALAVRAS = 512;

constexpr const char* UNIDADES[10] = {"zero", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"};
constexpr const char* DEZ_A_DEZENOVE[10] = {"dez",    "onze",      "doze",      "treze",   "quatorze",
                                            "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
// Entries 0 and 1 are never read, because DoisDigitos handles tens of 0 and 1 before it reaches
// this table.
constexpr const char* DEZENAS[10] = {"",         "dez",     "vinte",   "trinta",  "quarenta",
                                     "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
constexpr const char* CENTENAS[10] = {"",           "cento",      "duzentos",  "trezentos", "quatrocentos",
                                      "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

struct Escala {
  const char* plural;
  const char* singular;
};
constexpr Escala ESCALAS[GRUPOS_COM_ESCALA] = {
    {" quatrilhões", " quatrilhão"}, {" trilhões", " trilhão"}, {" bilhões", " bilhão"}, {" milhões", " milhão"}};

// The words that follow the integer part and the cents.
struct PalavrasMoeda {
  const char* reais;
  const char* real;
  const char* centavos;
  const char* centavo;
};
constexpr PalavrasMoeda PALAVRAS_VALOR{" reais ", " real ", " centavos", " centavo"};
// The single blank still separates the integer part from "e" and the cents; a trailing one is
// trimmed in PorExtenso.
constexpr PalavrasMoeda PALAVRAS_NUMERO{" ", " ", "", ""};

struct Grupo {
  int centena = 0;
  int dezena = 0;
  int unidade = 0;

  bool EhZero() const { return centena == 0 && dezena == 0 && unidade == 0; }
  bool EhUm() const { return centena == 0 && dezena == 0 && unidade == 1; }
};

// Expects only digits in the range, which FormaDeTrabalho guarantees. With two digits, as for the
// cents, filling starts at the tens and the hundreds stay 0.
Grupo LeGrupo(const std::string& forma, int inicio, int digitos)
{
  const std::string texto = ExtraiTexto(forma.c_str(), inicio, digitos);
  Grupo grupo;
  int* const posicoes[3] = {&grupo.centena, &grupo.dezena, &grupo.unidade};
  const int primeira = 3 - digitos;
  for (int i = 0; i < digitos; ++i)
    *posicoes[primeira + i] = texto[static_cast<std::size_t>(i)] - '0';
  return grupo;
}

// Appends `parte`; where the text already ends in a blank, a blank that
// begins `parte` is not doubled ("cinco mil" + " reais ").
void Acrescenta(std::string& texto, const std::string& parte)
{
  if (!texto.empty() && texto.back() == ' ' && !parte.empty() && parte.front() == ' ')
    texto.append(parte, 1);
  else
    texto += parte;
}

// Two digits in words: 0 to 9 by the units (00 is "zero"), 10 to 19, then
// tens "e" units.
std::string DoisDigitos(int dezena, int unidade)
{
  if (dezena == 0)
    return UNIDADES[unidade];
  if (dezena == 1)
    return DEZ_A_DEZENOVE[unidade];
  std::string palavras = DEZENAS[dezena];
  if (unidade != 0)
    palavras = palavras + " e " + UNIDADES[unidade];
  return palavras;
}

// An exact 100 is "cem", but 101 is "cento e um". A zero group gives an empty text, never "zero",
// which lets ParteInteira append the units group without testing it.
std::string PalavrasDoGrupo(const Grupo& grupo)
{
  if (grupo.centena == 1 && grupo.dezena == 0 && grupo.unidade == 0)
    return "cem";
  std::string palavras;
  const bool temDezenaOuUnidade = grupo.dezena != 0 || grupo.unidade != 0;
  if (grupo.centena != 0) {
    palavras = CENTENAS[grupo.centena];
    if (temDezenaOuUnidade)
      palavras += " e ";
  }
  if (temDezenaOuUnidade)
    palavras += DoisDigitos(grupo.dezena, grupo.unidade);
  return palavras;
}

// What joins the thousands to the units group.
const char* LigacaoDoMilhar(const Grupo& unidades)
{
  // Examples: 2000 gives "dois mil ", 1052 "um mil e cinquenta e dois", 1200 "um mil e duzentos",
  // and 1234 "um mil, duzentos e trinta e quatro".
  if (unidades.EhZero())
    return " mil ";
  if (unidades.centena == 0 || (unidades.dezena == 0 && unidades.unidade == 0))
    return " mil e ";
  return " mil, ";
}

// The text as 18 integer digits, ',' and two decimals, or nothing when it is
// not an amount with at most 18 integer digits and two decimals. A text
// ending in ',' has no decimals.
std::optional<std::string> FormaDeTrabalho(const char* texto)
{
  const std::size_t tamanho = std::strlen(texto);
  if (tamanho > TAMANHO_FORMA)
    return std::nullopt;
  // The caller has already removed one leading '-', so a second one is refused here, as are blanks
  // and thousands points.
  if (std::any_of(texto, texto + tamanho, [](char c) { return c != ',' && (c < '0' || c > '9'); }))
    return std::nullopt;
  if (std::count(texto, texto + tamanho, ',') > 1)
    return std::nullopt;

  std::string forma = texto;
  const char* const virgula = std::strchr(texto, ',');
  const std::size_t posicao = virgula == nullptr ? tamanho : static_cast<std::size_t>(virgula - texto);
  const std::size_t decimais = virgula == nullptr ? 0 : tamanho - posicao - 1;
  const int fim = static_cast<int>(tamanho);
  // The length test alone is not enough: 20 digits without a comma fit in 21 characters but have
  // too many integer digits.
  if (posicao > DIGITOS_INTEIROS || decimais > 2)
    return std::nullopt;
  if (virgula == nullptr)
    forma = InsereTexto(forma.c_str(), fim, ",00");
  else if (decimais < 2)
    forma = InsereTexto(forma.c_str(), fim, decimais == 1 ? "0" : "00");
  // "1234,5" has become "1234,50", 7 characters, so 14 zeros go in front. An empty text has become
  // ",00" and ends up as zero.
  const std::string zeros(TAMANHO_FORMA - forma.size(), '0');
  return std::string(InsereTexto(forma.c_str(), 0, zeros.c_str()));
}

// An amount below one unit: the cents spelled directly.
void CentavosApenas(const Grupo& centavos, std::string& palavras)
{
  if (centavos.dezena == 0 && centavos.unidade == 0) {
    palavras += UNIDADES[0];
    return;
  }
  palavras += DoisDigitos(centavos.dezena, centavos.unidade);
  palavras += centavos.EhUm() ? " centavo" : " centavos ";
}

void ParteInteira(const Grupo (&grupos)[GRUPOS_INTEIROS], const PalavrasMoeda& moeda, std::string& palavras)
{
  const auto algumNaoZero = [&grupos](int de, int ate) {
    return std::any_of(grupos + de, grupos + ate, [](const Grupo& g) { return !g.EhZero(); });
  };
  const Grupo& milhares = grupos[GRUPOS_INTEIROS - 2];
  const Grupo& unidades = grupos[GRUPOS_INTEIROS - 1];

  // Zero groups are skipped. What follows the scale word depends on the rest: nothing gives "um
  // milhão de reais", a later group above the units gives "um milhão, quinhentos mil reais", and
  // only units give "um milhão e cinquenta reais".
  for (int i = 0; i < GRUPOS_COM_ESCALA; ++i) {
    if (grupos[i].EhZero())
      continue;
    Acrescenta(palavras, PalavrasDoGrupo(grupos[i]));
    Acrescenta(palavras, grupos[i].EhUm() ? ESCALAS[i].singular : ESCALAS[i].plural);
    if (!algumNaoZero(i + 1, GRUPOS_INTEIROS))
      Acrescenta(palavras, " de");
    else if (algumNaoZero(i + 1, GRUPOS_INTEIROS - 1))
      Acrescenta(palavras, ", ");
    else
      Acrescenta(palavras, " e ");
  }
  if (!milhares.EhZero()) {
    Acrescenta(palavras, PalavrasDoGrupo(milhares));
    Acrescenta(palavras, LigacaoDoMilhar(unidades));
  }
  Acrescenta(palavras, PalavrasDoGrupo(unidades));
  // Singular only when the whole integer part is 1: 1001 ends in a units group of 1 but still
  // takes "reais".
  const bool ehUmaUnidade = !algumNaoZero(0, GRUPOS_INTEIROS - 1) && unidades.EhUm();
  Acrescenta(palavras, ehUmaUnidade ? moeda.real : moeda.reais);
}

void Centavos(const Grupo& centavos, const PalavrasMoeda& moeda, std::string& palavras)
{
  if (centavos.EhZero())
    return;
  Acrescenta(palavras, "e " + DoisDigitos(centavos.dezena, centavos.unidade));
  Acrescenta(palavras, centavos.EhUm() ? moeda.centavo : moeda.centavos);
}

// The words of `texto`, or nothing when it is not accepted.
std::optional<std::string> PorExtenso(const char* texto, const PalavrasMoeda& moeda)
{
  std::string palavras;
  if (*texto == '-') {
    palavras = "menos ";
    ++texto;
  }
  const std::optional<std::string> forma = FormaDeTrabalho(texto);
  if (!forma)
    return std::nullopt;

  Grupo grupos[GRUPOS_INTEIROS];
  for (int i = 0; i < GRUPOS_INTEIROS; ++i)
    grupos[i] = LeGrupo(*forma, 3 * i, 3);
  // The + 1 steps over the comma, so the cents are read from position 19.
  const Grupo centavos = LeGrupo(*forma, static_cast<int>(DIGITOS_INTEIROS) + 1, 2);

  // With no integer part the currency words after it are skipped, so 0,50 does not begin with
  // "zero reais".
  if (std::all_of(grupos, grupos + GRUPOS_INTEIROS, [](const Grupo& g) { return g.EhZero(); })) {
    CentavosApenas(centavos, palavras);
    return palavras;
  }

  ParteInteira(grupos, moeda, palavras);
  Centavos(centavos, moeda, palavras);
  if (!palavras.empty() && palavras.front() == ',')
    palavras.erase(0, 2);
  // Without cents the text ends in the blank of " reais ", which is dropped here.
  while (!palavras.empty() && palavras.back() == ' ')
    palavras.pop_back();
  return palavras;
}

// `texto` must not lie in `destino`, because `destino` is emptied before the text is read. That
// early emptying also leaves an empty string on each later failure.
char* EscrevePorExtenso(const char* texto, char* destino, std::size_t tamanho, const PalavrasMoeda& moeda)
{
  if (destino == nullptr || tamanho == 0)
    return nullptr;
  destino[0] = '\0';
  if (texto == nullptr)
    return nullptr;
  const std::optional<std::string> palavras = PorExtenso(texto, moeda);
  // An equal size is refused too, since the terminator needs a byte.
  if (!palavras || palavras->size() >= tamanho)
    return nullptr;
  std::memcpy(destino, palavras->c_str(), palavras->size() + 1);
  return destino;
}

// The amount cut to the cent, in words, with an upper-case first letter.
CString GetPorExtenso(CY valor, char* (*porExtenso)(const char*, char*, std::size_t))
{
  // Truncated, not rounded: 1,239 is spelled as 1,23. The cut leaves no third decimal, which
  // FormaDeTrabalho would refuse.
  const CQVCurrencyEx centavos(true, CQVCurrencyEx::MODO_TRUNCA, CQVCurrencyEx(valor));
  CString texto;
  ConverteParaString(centavos.GetValor(), &texto);
  char palavras[TAMANHO_PALAVRAS];
  if (porExtenso(texto, palavras, sizeof palavras) == nullptr)
    return CString();
  // Subtracting 32 is enough because the words that can come first all begin with an unaccented
  // letter.
  if (palavras[0] >= 'a' && palavras[0] <= 'z')
    palavras[0] = static_cast<char>(palavras[0] - 32);
  return CString(palavras);
}

// Copies `texto` into `buffer`, cut to the buffer's size.
const char* CopiaLimitada(const std::string& texto, char (&buffer)[TAMANHO_BUFFER])
{
  const std::size_t tamanho = std::min(texto.size(), TAMANHO_BUFFER - 1);
  std::memcpy(buffer, texto.data(), tamanho);
  buffer[tamanho] = '\0';
  return buffer;
}

}  // namespace

// A negative position counts as 0 and a null text as empty. The result is built apart from the
// buffer, so an earlier answer may be passed back in as an argument.
const char* InsereTexto(const char* texto, int posicao, const char* inserir)
{
  thread_local char buffer[TAMANHO_BUFFER];
  std::string resultado = texto != nullptr ? texto : "";
  const std::size_t onde = std::min(static_cast<std::size_t>(std::max(posicao, 0)), resultado.size());
  resultado.insert(onde, inserir != nullptr ? inserir : "");
  return CopiaLimitada(resultado, buffer);
}

// A start beyond the end, or a negative `n`, gives an empty text. Its buffer is separate from the
// one in InsereTexto, so a call to one does not disturb the other's answer.
const char* ExtraiTexto(const char* texto, int inicio, int n)
{
  thread_local char buffer[TAMANHO_BUFFER];
  const std::string origem = texto != nullptr ? texto : "";
  const std::size_t de = std::min(static_cast<std::size_t>(std::max(inicio, 0)), origem.size());
  return CopiaLimitada(origem.substr(de, static_cast<std::size_t>(std::max(n, 0))), buffer);
}

char* ValorPorExtenso(const char* texto, char* destino, std::size_t tamanho)
{
  return EscrevePorExtenso(texto, destino, tamanho, PALAVRAS_VALOR);
}

char* NumeroPorExtenso(const char* texto, char* destino, std::size_t tamanho)
{
  return EscrevePorExtenso(texto, destino, tamanho, PALAVRAS_NUMERO);
}

// A CY has at most 15 integer digits, so it stays within the 18 accepted.
CString GetValorPorExtenso(CY valor) { return GetPorExtenso(valor, ValorPorExtenso); }

CString GetNumeroPorExtenso(CY valor) { return GetPorExtenso(valor, NumeroPorExtenso); }
