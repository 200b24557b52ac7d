/*
 * Turns register, address and branch records into the 28 texts of a label, and fills the working
 * register those texts come from. AplicaEndereco and PreencheDaFilial write into a QVCFRT, which
 * MontaCamposEtiqueta later reads as the label's main source. Parts of the records are reached by
 * byte position instead of by member, so those numbers depend on the exact layout of the record
 * structures. Text reads stop at the first zero byte or at the end of their field or record.
 */
#include "ui/treasury/CamposEtiqueta.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "framework/CopiaLimitada.h"

namespace {

// A text field: up to its first zero byte, never past its end.
template <std::size_t N>
std::string Texto(const char (&campo)[N])
{
  // A field filled to its last byte has no zero terminator, so the length is bounded by N.
  return std::string(campo, strnlen(campo, N));
}

// The text at `posicao` of a record's bytes, never past the record's end.
template <std::size_t N>
std::string_view TextoEm(const BYTE (&bytes)[N], std::size_t posicao)
{
  // The limit is the end of the whole record, not of the field: a field without a zero byte would
  // run on into the next one. `posicao` must lie within the record.
  const char* const inicio = reinterpret_cast<const char*>(bytes) + posicao;
  return std::string_view(inicio, strnlen(inicio, N - posicao));
}

template <std::size_t N>
LONG InteiroEm(const BYTE (&bytes)[N], std::size_t posicao)
{
  static_assert(N >= sizeof(LONG));
  LONG valor = 0;
  // Copied bytewise because positions such as 1142 and 1146 are not multiples of four, so a LONG
  // pointer there would be misaligned. The assertion checks the record's size only; the caller
  // must pass a position with four bytes left.
  std::memcpy(&valor, bytes + posicao, sizeof valor);
  return valor;
}

template <std::size_t N>
void Copia(std::string_view texto, char (&destino)[N])
{
  // The limit comes from the destination array itself, so no caller can pass a wrong length.
  CopiaLimitada(texto, destino, N);
}

// Every occurrence, as the string class of the system replaces.
std::string Substitui(std::string texto, std::string_view antigo, std::string_view novo)
{
  // The search goes on after the inserted text, so a replacement that contains the old text is not
  // replaced again.
  for (std::size_t posicao = texto.find(antigo); posicao != std::string::npos;
       posicao = texto.find(antigo, posicao + novo.size()))
    texto.replace(posicao, antigo.size(), novo);
  return texto;
}

// Zero stands for a number not filled in and prints as nothing.
std::string NumeroOuVazio(LONG valor) { return valor != 0 ? std::to_string(valor) : std::string(); }

std::string SemMascaraVazia(std::string documento)
{
  // A mask holding only zeros, for a company or a person, counts as no document.
  return documento == "00.000.000/0000-00" || documento == "000.000.000-00" ? std::string() : documento;
}

// Street, number and district on one line, with number 0 shown as S/N. "Rua A", 0, "Centro" gives
// "Rua A, S/N - Centro". Without a district the trailing separator goes too: "Rua A, 0 - " becomes
// "Rua A, S/N" and "Rua A, 12 - " becomes "Rua A, 12".
std::string EnderecoComBairro(const QVCFRT& w)
{
  const std::string bairro = Texto(w.bairro);
  std::string texto = Texto(w.logradouro) + ", " + std::to_string(w.numero) + " - " + bairro;
  if (!bairro.empty())
    return Substitui(texto, ", 0 - ", ", S/N - ");
  return Substitui(Substitui(texto, ", 0 - ", ", S/N"), " - ", "");
}

std::string EnderecoCompleto(const QVCFRT& w)
{
  // The separators stay even around an empty complement: "Rua A", 12, "", "Centro" gives "Rua A,
  // 12 -  - Centro".
  const std::string texto = Texto(w.logradouro) + ", " + std::to_string(w.numero) + " - " + Texto(w.complemento) +
                            " - " + Texto(w.bairro);
  return Substitui(texto, ", 0 - ", ", S/N - ");
}

// "(ddd)phone", or nothing when both are empty.
std::string TelefoneComDdd(const QVCFRT& w)
{
  std::string telefone(1, '(');
  telefone += Texto(w.ddd1);
  telefone += ')';
  telefone += Texto(w.telefone1);
  // Without an area code the empty brackets vanish and the phone stands alone: "()5551234" becomes
  // "5551234".
  return Substitui(std::move(telefone), "()", "");
}

}  // namespace

CamposEtiqueta MontaCamposEtiqueta(const DadosEtiqueta& dados)
{
  const QVCFRT& w = dados.trabalho;
  // A postal code stored as "0" means none and prints empty in field 3.
  const std::string cep = Texto(w.cep);
  // The order is the contract with the label layout: field n sits at index n - 1. Putting an entry
  // in the middle would shift all later fields, so the numbers at the right must keep matching the
  // positions.
  return {
      Texto(w.bairro),                                                           // 1
      Texto(w.texto1904),                                                        // 2
      cep == "0" ? std::string() : cep,                                          // 3
      SemMascaraVazia(Texto(w.documento)),                                       // 4
      Texto(w.complemento),                                                      // 5
      Texto(w.contato),                                                          // 6
      NumeroOuVazio(w.valor1508),                                                // 7
      Texto(dados.relacionado1.texto48),                                         // 8
      EnderecoComBairro(w),                                                      // 9
      Texto(w.logradouro),                                                       // 10
      Texto(w.texto1968),                                                        // 11
      Texto(w.texto2322),                                                        // 12
      TelefoneComDdd(w),                                                         // 13
      Texto(w.texto1562),                                                        // 14
      Texto(w.texto48),                                                          // 15
      w.numero != 0 ? std::to_string(w.numero) : std::string("S/N"),             // 16
      Texto(w.texto1646),                                                        // 17
      Texto(w.nome),                                                             // 18
      Texto(dados.relacionado2.texto48),                                         // 19
      Texto(w.texto1948),                                                        // 20
      EnderecoCompleto(w),                                                       // 21
      Texto(w.texto1752),                                                        // 22
      std::string(1, '\x0F'),                                                    // 23 condensed print on
      std::string(1, '\x12'),                                                    // 24 condensed print off
      std::string(TextoEm(dados.complemento.bytes, 0)),                          // 25
      std::string(TextoEm(dados.complemento.bytes, 62)),                         // 26
      std::string(TextoEm(dados.complemento.bytes, 124)),                        // 27
      std::string(TextoEm(dados.complemento.bytes, 186)),                        // 28
  };
}

std::string LogradouroDoEndereco(const REG_CFRT_COMPLEMENTO_ENDERECO& endereco)
{
  return std::string(TextoEm(endereco.bytes, 1174));
}

// Each listed field is overwritten even when the record's text is empty, so an empty one clears
// what the register had. A caller that wants to keep the register's street asks
// LogradouroDoEndereco beforehand. Name, document and contact are left alone.
void AplicaEndereco(const REG_CFRT_COMPLEMENTO_ENDERECO& endereco, QVCFRT& registro)
{
  const auto& e = endereco.bytes;
  Copia(TextoEm(e, 1174), registro.logradouro);
  registro.numero = InteiroEm(e, 1142);
  registro.valor1508 = InteiroEm(e, 1146);
  Copia(TextoEm(e, 1215), registro.complemento);
  Copia(TextoEm(e, 1255), registro.bairro);
  Copia(TextoEm(e, 1150), registro.cep);
  Copia(TextoEm(e, 1275), registro.texto1752);
  Copia(TextoEm(e, 1335), registro.telefone1);
  Copia(TextoEm(e, 1345), registro.ddd1);
  Copia(TextoEm(e, 1383), registro.texto1562);
  Copia(TextoEm(e, 1501), registro.texto1948);
  Copia(TextoEm(e, 1516), registro.texto1904);
  Copia(TextoEm(e, 1526), registro.texto1646);
  Copia(TextoEm(e, 1578), registro.texto1968);
}

// Fields not listed here, such as the contact, keep their former contents, so a register reused
// from another person should be cleared first.
void PreencheDaFilial(const REG_FILIAL& filial, const REG_TEXTO_FILIAL& texto, QVCFRT& registro)
{
  BYTE bytes[sizeof(REG_FILIAL)];
  // The byte copy gives TextoEm a plain array in which to reach the positions used below.
  std::memcpy(bytes, &filial, sizeof bytes);
  Copia(Texto(filial.endereco), registro.logradouro);
  // The branch keeps its number as text. strtol reads the leading digits, so "12A" gives 12, and a
  // text without digits gives 0, which the label prints as S/N.
  registro.numero = static_cast<LONG>(std::strtol(Texto(filial.numero).c_str(), nullptr, 10));
  registro.valor1508 = static_cast<LONG>(std::strtol(std::string(TextoEm(bytes, 1728)).c_str(), nullptr, 10));
  Copia(Texto(filial.complemento), registro.complemento);
  Copia(Texto(filial.bairro), registro.bairro);
  Copia(TextoEm(bytes, 238), registro.cep);
  Copia(Texto(filial.cnpj), registro.documento);
  Copia(TextoEm(bytes, 1740), registro.texto1904);
  Copia(TextoEm(bytes, 612), registro.texto2322);
  Copia(Texto(filial.ddd), registro.ddd1);
  Copia(Texto(filial.telefone), registro.telefone1);
  Copia(Texto(filial.nomeAbreviado), registro.texto1562);
  Copia(Texto(filial.nome), registro.nome);
  Copia(TextoEm(bytes, 234), registro.texto1948);
  Copia(Texto(texto.texto), registro.texto48);
}
