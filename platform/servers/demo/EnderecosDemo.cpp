/*
 * Derives a person's address by arithmetic on the code and register position, so equal inputs give
 * the same address on every run. The region selects a table of cities, and the position selects
 * the city, street and number. The code selects the neighbourhood, postal code and phone.
 * SemAcentos stands apart and reduces names to plain lower-case letters for e-mail addresses.
 */
#include "servers/demo/EnderecosDemo.h"

#include <array>
#include <span>

#include "servers/store/TextoCampo.h"

namespace {

// Each city carries its own neighbourhoods, so one chosen from the entry belongs to the same city
// as the postal code range and area code.
struct CidadeComBairros {
  CidadeDemo cidade;
  std::array<const char*, 4> bairros;
};

constexpr std::array<CidadeComBairros, 1> CAPITAL{{
    {{"São Paulo", "SP", 1000000, 5999999, "11"}, {"Vila Mariana", "Moema", "Pinheiros", "Santana"}},
}};
constexpr std::array<CidadeComBairros, 4> INTERIOR{{
    {{"Campinas", "SP", 13010000, 13099999, "19"}, {"Cambuí", "Taquaral", "Barão Geraldo", "Centro"}},
    {{"Ribeirão Preto", "SP", 14010000, 14099999, "16"}, {"Centro", "Jardim Sumaré", "Ribeirânia", "Alto da Boa Vista"}},
    {{"Sorocaba", "SP", 18010000, 18099999, "15"}, {"Centro", "Campolim", "Vila Hortência", "Jardim Vergueiro"}},
    {{"Jundiaí", "SP", 13200000, 13219999, "11"}, {"Centro", "Anhangabaú", "Vila Arens", "Eloy Chaves"}},
}};
constexpr std::array<CidadeComBairros, 3> LITORAL{{
    {{"Santos", "SP", 11010000, 11089999, "13"}, {"Boqueirão", "Gonzaga", "Ponta da Praia", "Centro"}},
    {{"Guarujá", "SP", 11400000, 11499999, "13"}, {"Pitangueiras", "Enseada", "Vila Alice", "Centro"}},
    {{"São Vicente", "SP", 11310000, 11399999, "13"}, {"Itararé", "Gonzaguinha", "Vila Valença", "Centro"}},
}};
constexpr std::array<CidadeComBairros, 4> OUTROS_ESTADOS{{
    {{"Rio de Janeiro", "RJ", 20000000, 23799999, "21"}, {"Copacabana", "Tijuca", "Botafogo", "Centro"}},
    {{"Belo Horizonte", "MG", 30000000, 31999999, "31"}, {"Savassi", "Funcionários", "Pampulha", "Centro"}},
    {{"Curitiba", "PR", 80000000, 82999999, "41"}, {"Batel", "Água Verde", "Bigorrilho", "Centro"}},
    {{"Porto Alegre", "RS", 90000000, 91999999, "51"}, {"Moinhos de Vento", "Menino Deus", "Petrópolis", "Centro"}},
}};

constexpr std::array<const char*, 8> RUAS = {"Rua das Flores", "Avenida Brasil", "Rua XV de Novembro",
                                             "Rua São Bento", "Avenida Paulista", "Rua da Consolação",
                                             "Rua Barão de Jaguara", "Avenida Independência"};

// The spans refer to constant tables of static lifetime, so they and references into them remain
// valid after the call.
std::span<const CidadeComBairros> CidadesDaRegiao(WORD regiao)
{
  switch (regiao) {
    case 12:
      return INTERIOR;
    case 13:
      return LITORAL;
    case 14:
      return OUTROS_ESTADOS;
    default:
      return CAPITAL;
  }
}

// With the four inland cities, position 9 gives 9 / 4 = 2, Sorocaba, and position 17 gives 4 % 4 =
// 0, Campinas again.
const CidadeComBairros& CidadeDaPessoa(LONG indice, WORD regiao)
{
  const std::span<const CidadeComBairros> cidades = CidadesDaRegiao(regiao);
  // The region changes with every person (GeradorDemoCategorias): the city
  // changes with every fourth.
  return cidades[static_cast<std::size_t>(indice / 4) % cidades.size()];
}

}  // namespace

const CidadeDemo& CidadeDaPessoaDemo(LONG indice, WORD regiao) { return CidadeDaPessoa(indice, regiao).cidade; }

REG_CFRT_ENDERECO EnderecoDemo(LONG codigo, LONG indice, WORD regiao, std::string_view contato)
{
  const CidadeComBairros& dados = CidadeDaPessoa(indice, regiao);
  const CidadeDemo& cidade = dados.cidade;
  REG_CFRT_ENDERECO endereco{};
  endereco.identificador = codigo;
  endereco.situacao = CFRT_ENDERECO_NACIONAL;
  // Positions 4, 13, 22 and so on have no number. The others get 10 to 1909: position 5 gives 10 +
  // 185 = 195. Zero therefore marks only the case without a number, which the next test relies on.
  endereco.numero = indice % 9 == 4 ? 0 : 10 + indice * 37 % 1900;
  if (endereco.numero == 0)
    endereco.situacao |= CFRT_ENDERECO_SEM_NUMERO;
  // A street's postal code: a multiple of ten inside the city's range.
  const LONG faixas = (cidade.ultimoCep - cidade.primeiroCep) / 10;
  // Evaluated left to right, with the remainder taken before the multiplication by ten. Campinas
  // has 8999 steps, so code 100 gives 791900 % 8999 = 8987 and the postal code 13010000 + 89870 =
  // 13099870, still inside the range.
  endereco.cep = cidade.primeiroCep + codigo * 7919 % faixas * 10;
  PoeTexto(endereco.logradouro, RUAS[static_cast<std::size_t>(indice) % RUAS.size()]);
  PoeTexto(endereco.bairro, dados.bairros[static_cast<std::size_t>(codigo) % dados.bairros.size()]);
  PoeTexto(endereco.texto234, cidade.nome);
  PoeTexto(endereco.texto352, cidade.uf);
  PoeTexto(endereco.ddd1, cidade.ddd);
  // The remainder stays below 999999, so the phone keeps eight digits: code 100 gives 32791900.
  PoeTexto(endereco.telefone1, std::to_string(32000000 + codigo * 7919 % 999999));
  PoeTexto(endereco.texto126, contato);
  // Every fourth position gets a room, and the numbers repeat after forty positions: 0 and 40 both
  // give "Sala 1", 44 gives "Sala 5".
  if (indice % 4 == 0)
    PoeTexto(endereco.complemento, "Sala " + std::to_string(indice % 40 + 1));
  return endereco;
}

std::string SemAcentos(std::string_view texto)
{
  // One CP1252 byte each, in the same order.
  constexpr std::string_view COM_ACENTO = "áàâãéêíóôõúüçÁÀÂÃÉÊÍÓÔÕÚÜÇ";
  constexpr std::string_view SEM_ACENTO = "aaaaeeiooouucaaaaeeiooouuc";
  // Positions in the two texts must pair up. In an encoding with several bytes per accented letter
  // the lengths would differ, and the build stops here instead of mapping letters wrongly.
  static_assert(COM_ACENTO.size() == SEM_ACENTO.size());
  std::string resultado;
  for (const char c : texto) {
    if (c == ' ' || c == '.')
      continue;
    const std::size_t acento = COM_ACENTO.find(c);
    // Accented capitals go straight to plain lower case. Of the rest only A to Z change, so digits
    // and hyphens pass through as they are.
    if (acento != std::string_view::npos)
      resultado += SEM_ACENTO[acento];
    else
      resultado += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return resultado;
}
