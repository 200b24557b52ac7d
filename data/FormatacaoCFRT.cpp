/*
 * Masks and unmasks document, postal code and phone texts in the caller's buffer. Each public
 * function returns at once on a null or zero-length buffer, copies the text into a string, builds
 * the result there and hands it to Devolve, which writes it back only if it fits. The length of
 * the text picks the mask, so text to be masked must arrive without one.
 */
#include "data/FormatacaoCFRT.h"

#include <cstring>
#include <string>
#include <string_view>

#include "framework/CopiaLimitada.h"
#include "framework/DigitosVerificadores.h"

namespace {

constexpr std::size_t CARACTERES_DOCUMENTO = 19;
constexpr char NACIONAL = 'S';

std::string Texto(const char* texto, std::size_t tamanho) {
  return std::string(texto, strnlen(texto, tamanho));
}

// Writes the result back only when it fits with its terminator.
void Devolve(const std::string& resultado, char* texto, std::size_t tamanho) {
  // Strictly less leaves room for the terminator: 14 characters need a buffer of 15.
  if (resultado.size() < tamanho)
    CopiaLimitada(resultado, texto, tamanho);
}

bool Utilizavel(const char* texto, std::size_t tamanho) { return texto != nullptr && tamanho != 0; }

// A digit, or an upper-case letter of a CNPJ's base.
bool CaractereDeDocumento(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// Each '#' takes the next character unchecked, so digitos must hold as many characters as the mask
// has '#'; the callers test for 11 and 14.
std::string Mascara(std::string_view digitos, std::string_view mascara) {
  std::string resultado;
  std::size_t proximo = 0;
  for (const char c : mascara)
    resultado += c == '#' ? digitos[proximo++] : c;
  return resultado;
}

}  // namespace

void FormataDocumento(char* texto, std::size_t tamanho, bool formata) {
  if (!Utilizavel(texto, tamanho))
    return;
  const std::string documento = Texto(texto, tamanho < CARACTERES_DOCUMENTO ? tamanho : CARACTERES_DOCUMENTO);
  if (formata) {
    if (documento.size() == 11)
      Devolve(Mascara(documento, "###.###.###-##"), texto, tamanho);
    else if (documento.size() == 14)
      Devolve(Mascara(documento, "##.###.###/####-##"), texto, tamanho);
    return;
  }
  std::string caracteres;
  for (const char c : documento)
    if (CaractereDeDocumento(c))
      caracteres += c;
  // The lengths tested are those before filtering: "11.222.333/0001-81" has 18 characters, filters
  // to 14 and is cut to "112223330001".
  if (documento.size() == 14 && caracteres.size() > 11)
    caracteres.resize(11);
  else if (documento.size() == 18 && caracteres.size() > 12)
    caracteres.resize(12);
  Devolve(caracteres, texto, tamanho);
}

void CompletaDigitos(char* texto, std::size_t tamanho) {
  if (!Utilizavel(texto, tamanho))
    return;
  std::string documento = Texto(texto, tamanho);
  // Decided before appending, because the first digit lengthens the text to 13 and the second
  // digit is computed over that longer text.
  const bool cnpj = documento.size() == 12;
  const auto digito = [cnpj](int qual, const std::string& base) {
    return static_cast<char>('0' + (cnpj ? CalculaDigitoCNPJ(qual, base.c_str()) : CalculaDigitoCPF(qual, base.c_str())));
  };
  documento += digito(1, documento);
  documento += digito(2, documento);
  Devolve(documento, texto, tamanho);
}

void FormataCEP(char* texto, std::size_t tamanho, char nacional) {
  if (!Utilizavel(texto, tamanho))
    return;
  std::string cep = Texto(texto, tamanho);
  if (cep.size() <= 6)
    return;
  if (cep.size() == 7)
    cep.insert(cep.begin(), '0');
  if (nacional == NACIONAL) {
    // Groups are counted from the end: "01310100" gives ultimosSeis 2, hence "01", "310" and
    // "100".
    const std::size_t ultimosSeis = cep.size() - 6;
    cep = cep.substr(0, ultimosSeis) + '.' + cep.substr(ultimosSeis, 3) + '-' + cep.substr(ultimosSeis + 3);
  }
  Devolve(cep, texto, tamanho);
}

void FormataTelefone(char* texto, std::size_t tamanho, char nacional) {
  if (!Utilizavel(texto, tamanho) || nacional != NACIONAL)
    return;
  const std::string telefone = Texto(texto, tamanho);
  const std::size_t n = telefone.size();
  // The last four characters follow the hyphen: "1133334444" (n is 10) becomes "(113)333-4444".
  if (n >= 5 && n <= 8)
    Devolve(telefone.substr(0, n - 4) + '-' + telefone.substr(n - 4), texto, tamanho);
  else if (n == 9 || n == 10)
    Devolve('(' + telefone.substr(0, n - 7) + ')' + telefone.substr(n - 7, 3) + '-' + telefone.substr(n - 4), texto,
            tamanho);
  else if (n == 11 || n == 12)
    Devolve('(' + telefone.substr(0, n - 8) + ')' + telefone.substr(n - 8, 4) + '-' + telefone.substr(n - 4), texto,
            tamanho);
}
