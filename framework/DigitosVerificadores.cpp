/*
 * Computes check digits from weighted sums and validates codes against those digits or against
 * fixed tables. One modulo 10 sum serves both the boleto field and the municipality digit, and the
 * three bar code checks share one routine that splits the text into digits, weighs them and
 * compares. The municipality, country and tax-situation validations leave through Falha or
 * Sucesso, so the order of their tests decides which message number the caller sees.
 */
#include "framework/DigitosVerificadores.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

std::string_view Inteiro(const char* texto) {
  return texto == nullptr ? std::string_view() : std::string_view(texto);
}

// A digit's value.
int Valor(char c) { return c - '0'; }

bool EhDigito(char c) { return c >= '0' && c <= '9'; }

// Weights 2, 1, 2, 1... from the right; a product above 9 counts as the sum of
// its two digits.
int SomaModulo10(std::string_view digitos) {
  int soma = 0;
  int peso = 2;
  for (auto c = digitos.rbegin(); c != digitos.rend(); ++c) {
    const int produto = Valor(*c) * peso;
    soma += produto > 9 ? produto / 10 + produto % 10 : produto;
    peso = peso == 2 ? 1 : 2;
  }
  return soma;
}

// The outer % 10 turns 10 into 0 when the sum is already a multiple of 10. For "123" the sum is 6
// + 2 + 2 = 10, so the digit is 0; an empty text also gives 0.
int DigitoModulo10(std::string_view digitos) { return (10 - SomaModulo10(digitos) % 10) % 10; }

CString UmDigito(int digito) { return CString(static_cast<char>('0' + digito)); }

}  // namespace

CString CalculaDigitoModulo10(const char* digitos) { return UmDigito(DigitoModulo10(Inteiro(digitos))); }

CString CalculaDigitoModulo11(const char* digitos) {
  const int digito = 11 - SomaPesosDaDireita(Inteiro(digitos), 9) % 11;
  // Remainders 1 and 0 leave 10 and 11, which do not fit one character; both become 1, the digit
  // that remainder 10 also gives.
  return UmDigito(digito >= 10 ? 1 : digito);
}

char* AcrescentaDigitoCodigo(WORD codigo, char* destino, std::size_t tamanho) {
  if (destino == nullptr || tamanho == 0) return destino;
  char decimal[8] = {};
  char* fim = decimal;
  // Digits come out lowest first and are reversed below. The test on fim makes code 0 still yield
  // one "0"; a WORD has at most five digits, so the check digit fits the buffer too.
  for (WORD resto = codigo; resto > 0 || fim == decimal; resto /= 10) *fim++ = static_cast<char>('0' + resto % 10);
  std::reverse(decimal, fim);
  const std::size_t algarismos = static_cast<std::size_t>(fim - decimal);

  // Left-padded to four; only the first four digits of a five-digit code weigh.
  char quatro[4] = {'0', '0', '0', '0'};
  const std::size_t usados = std::min<std::size_t>(algarismos, 4);
  std::memcpy(quatro + (4 - usados), decimal, usados);
  constexpr std::array<int, 4> pesos = {4, 5, 7, 6};
  int soma = 0;
  for (std::size_t i = 0; i < pesos.size(); ++i) soma += Valor(quatro[i]) * pesos[i];
  // Runs from 1 to 11. Code 123 weighs as 0123: 0 + 5 + 14 + 18 = 37, remainder 4, digit 7. Here
  // 10 becomes 0 and 11 becomes 1, unlike the boleto's modulo 11.
  const int digito = 11 - soma % 11;
  *fim++ = static_cast<char>('0' + (digito == 10 ? 0 : digito == 11 ? 1 : digito));

  // tamanho - 1 cannot wrap, since a size of 0 returned at the top. A buffer that is too short
  // loses the check digit first.
  const std::size_t copiados = std::min<std::size_t>(static_cast<std::size_t>(fim - decimal), tamanho - 1);
  std::memcpy(destino, decimal, copiados);
  destino[copiados] = '\0';
  return destino;
}

int DigitoMunicipioIBGE(LONG codigo) {
  if (codigo < 0) return -1;
  // Both 3550308 and 355030 end up as 355030, so callers may pass the code with or without its
  // digit.
  const LONG seis = (codigo >= 1000000 ? codigo / 10 : codigo) % 1000000;
  struct DigitoFixo {
    LONG prefixo;
    int digito;
  };
  // These prefixes answer with a listed digit, so they must be looked up before the sum is made.
  // For 220191 the sum is 19 and would give 1, while the table gives 9.
  constexpr std::array<DigitoFixo, 9> fixos = {{{220191, 9}, {220198, 8}, {220225, 1}, {261153, 3}, {311783, 6},
                                                {315213, 1}, {430587, 1}, {520393, 9}, {520396, 2}}};
  for (const DigitoFixo& fixo : fixos)
    if (fixo.prefixo == seis) return fixo.digito;

  // Filled from the right, so a small value keeps its leading zeros. There is no terminator, which
  // is why the view below is given its size.
  char texto[6];
  LONG resto = seis;
  for (int i = 5; i >= 0; --i, resto /= 10) texto[i] = static_cast<char>('0' + resto % 10);
  // Weights 1, 2, 1, 2, 1, 2 from the left are 2, 1, 2... from the right.
  return DigitoModulo10(std::string_view(texto, sizeof texto));
}

namespace {

struct UnidadeFederativa {
  const char* sigla;
  const char* numero;
};

constexpr std::array<UnidadeFederativa, 27> unidadesFederativas = {{
    {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
    {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
    {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
    {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"},
}};

int Falha(LONG* erro, LONG codigo) {
  if (erro != nullptr) *erro = codigo;
  return 0;
}

int Sucesso(LONG* erro) {
  if (erro != nullptr) *erro = 0;
  return 1;
}

// The state's IBGE number: the text itself when it is a number, else the
// number of its abbreviation (0 when unknown).
LONG NumeroDaUF(const char* uf) {
  // Reads the first character at once, so uf must not be null; ValidaMunicipioIBGE tests that
  // before calling.
  const CString numero = EhDigito(*uf) ? CString(uf) : ConverteUF(uf);
  LONG valor = 0;
  // Past two digits no state matches; stop before the value can overflow.
  for (int i = 0; i < numero.GetLength() && EhDigito(numero[i]) && valor < 100000; ++i)
    valor = valor * 10 + Valor(numero[i]);
  return valor;
}

}  // namespace

CString ConverteUF(const char* texto) {
  if (texto == nullptr) return CString();
  // The first character picks the direction: a digit searches the numbers and answers an
  // abbreviation, anything else does the reverse.
  const bool porNumero = EhDigito(*texto);
  for (const UnidadeFederativa& uf : unidadesFederativas) {
    if (std::strcmp(texto, porNumero ? uf.numero : uf.sigla) == 0) return CString(porNumero ? uf.sigla : uf.numero);
  }
  return CString();
}

int ValidaMunicipioIBGE(LONG codigo, const char* uf, LONG* erro) {
  if (codigo < 1000000 || codigo > 9999999) return Falha(erro, ERRO_MUNICIPIO_FORA_DA_FAIXA);
  // Drops the check digit and keeps the four digits after the state: 3550308 gives 5030. All zeros
  // would name a state without a municipality.
  if (codigo / 10 % 10000 == 0) return Falha(erro, ERRO_MUNICIPIO_SEM_CODIGO);
  if (uf != nullptr && NumeroDaUF(uf) != codigo / 100000) return Falha(erro, ERRO_MUNICIPIO_OUTRA_UF);
  if (codigo % 10 != DigitoMunicipioIBGE(codigo / 10)) return Falha(erro, ERRO_MUNICIPIO_DIGITO);
  return Sucesso(erro);
}

int ValidaPaisBACEN(LONG codigo, LONG* erro) {
  if (codigo < 10 || codigo > 9999) return Falha(erro, ERRO_PAIS_FORA_DA_FAIXA);
  constexpr std::array<LONG, 7> validosSemDigito = {1504, 1508, 3595, 4525, 4985, 6781, 7370};
  // Listed codes are accepted before the digit test, so their last digit is not compared with a
  // computed one.
  if (std::find(validosSemDigito.begin(), validosSemDigito.end(), codigo) != validosSemDigito.end())
    return Sucesso(erro);
  int soma = 0;
  int peso = 2;
  // The last digit is left out of the sum; the others weigh 2, 3, 4 from the right. For 1058 that
  // is 5 * 2 + 0 * 3 + 1 * 4 = 14.
  for (LONG resto = codigo / 10; resto > 0; resto /= 10, ++peso) soma += static_cast<int>(resto % 10) * peso;
  if (DigitoResto11(soma) != codigo % 10) return Falha(erro, ERRO_PAIS_DIGITO);
  return Sucesso(erro);
}

int ValidaCSTIPI(const CString& codigo, char tipo, LONG* erro) {
  using Lista = std::array<const char*, 7>;
  constexpr Lista entradas = {"00", "01", "02", "03", "04", "05", "49"};
  constexpr Lista saidas = {"50", "51", "52", "53", "54", "55", "99"};
  const bool entrada = tipo == 'E';
  // Success stores 0 as well, so only the return value tells this failure apart.
  if (!entrada && tipo != 'S') return Falha(erro, 0);
  if (codigo.IsEmpty()) return Falha(erro, entrada ? ERRO_CST_IPI_ENTRADA_VAZIO : ERRO_CST_IPI_SAIDA_VAZIO);
  const Lista& aceitos = entrada ? entradas : saidas;
  for (const char* aceito : aceitos)
    if (codigo.CompareNoCase(aceito) == 0) return Sucesso(erro);
  return Falha(erro, entrada ? ERRO_CST_IPI_ENTRADA : ERRO_CST_IPI_SAIDA);
}

BOOL DigitosParaVetor(const char* texto, std::vector<LONG>& digitos, BOOL somenteDigitos) {
  digitos.clear();
  for (const char c : Inteiro(texto)) {
    // On FALSE the vector keeps the digits read so far. Without the flag, other characters enter
    // as their distance from '0', so "-" gives -3.
    if (somenteDigitos && !EhDigito(c)) return FALSE;
    digitos.push_back(Valor(c));
  }
  return TRUE;
}

LONG SomaPonderada(const std::vector<LONG>& digitos, LONG pesoImpar, LONG pesoPar) {
  LONG soma = 0;
  // Written as i + 1 < size because size() - 1 would wrap around for an empty vector.
  for (std::size_t i = 0; i + 1 < digitos.size(); ++i) soma += digitos[i] * (i % 2 == 1 ? pesoImpar : pesoPar);
  return soma;
}

BOOL ConfereDigito(LONG soma, LONG digito, LONG modulo) {
  if (modulo < 1) return FALSE;
  return (soma + digito) % modulo == 0 ? TRUE : FALSE;
}

namespace {

BOOL ValidaCodigoBarras(const CString& codigo, LONG pesoImpar, LONG pesoPar) {
  std::vector<LONG> digitos;
  // The empty test must come before back(), which needs at least one element.
  if (!DigitosParaVetor(codigo, digitos, TRUE) || digitos.empty()) return FALSE;
  return ConfereDigito(SomaPonderada(digitos, pesoImpar, pesoPar), digitos.back(), 10);
}

}  // namespace

// For "1234567890128" the sum is 26 + 22 * 3 = 92, and the last digit, 8, completes it to 100.
BOOL ValidaEAN13(const CString& codigo) { return ValidaCodigoBarras(codigo, 3, 1); }

// The digit beside the check digit weighs 3. With seven digits before the check digit, the first
// one then weighs 3 too, whereas the twelve of an EAN-13 start at 1.
BOOL ValidaEAN8(const CString& codigo) { return ValidaCodigoBarras(codigo, 1, 3); }

BOOL ValidaUPC(const CString& codigo) { return ValidaCodigoBarras(codigo, 1, 3); }
