// gera_demo: writes the demo company into a store file and prints what it
// wrote.
//
//   gera_demo --tamanho demo --saida build/demo.sqlite3
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "servers/demo/GeradorDemo.h"

namespace {

constexpr const char* USO = "uso: gera_demo --tamanho tiny|demo|large|100k|1m --saida <arquivo.sqlite3>\n";

// The default size never reaches main, because LeOpcoes demands an explicit one.
struct Opcoes {
  TamanhoDemo tamanho = TamanhoDemo::Demo;
  std::string saida;
};

// Reads the arguments as pairs of name and value, in either order; a repeated option keeps its
// last value. An unknown name, a name without a value or a missing option gives nullopt.
std::optional<Opcoes> LeOpcoes(int argc, char** argv)
{
  Opcoes opcoes;
  // Kept apart from opcoes.tamanho, which already holds a default and could not show that the size
  // was left out.
  std::optional<TamanhoDemo> tamanho;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view nome = argv[i];
    if (nome == "--tamanho")
      tamanho = TamanhoDoNome(argv[i + 1]);
    else if (nome == "--saida")
      opcoes.saida = argv[i + 1];
    else
      return std::nullopt;
  }
  // The program name counts in argc, so complete pairs make it odd: two options give 5. An even
  // count means a last name without a value, which the loop never looked at.
  if (argc % 2 == 0 || !tamanho || opcoes.saida.empty())
    return std::nullopt;
  opcoes.tamanho = *tamanho;
  return opcoes;
}

}  // namespace

int main(int argc, char** argv)
{
  const std::optional<Opcoes> opcoes = LeOpcoes(argc, argv);
  // Wrong usage ends with code 2 before any store is touched; a failed generation ends with 1.
  if (!opcoes) {
    std::cerr << USO;
    return 2;
  }
  // The summary is printed only after GeraDemo returns, so when it throws, standard output stays
  // empty and the message goes to the error stream.
  try {
    const ResumoDemo resumo = GeraDemo(opcoes->saida, opcoes->tamanho);
    std::cout << "empresa " << EMPRESA_DEMO << " em " << opcoes->saida << "\n"
              << "filiais " << resumo.filiais << "\n"
              << "clientes " << resumo.clientes << "\n"
              << "fornecedores " << resumo.fornecedores << "\n"
              << "titulos " << resumo.titulos << "\n"
              << "baixas " << resumo.baixas << "\n"
              << "retencoes " << resumo.retencoes << "\n"
              << "recibos " << resumo.recibos << "\n"
              << "lancamentos " << resumo.lancamentos << "\n"
              << "linhas de valor " << resumo.linhasValor << "\n"
              << "baixas de adiantamento " << resumo.baixasAdiantamento << "\n"
              << "cheques de terceiros " << resumo.cheques << "\n";
  } catch (const std::exception& erro) {
    std::cerr << erro.what() << "\n";
    return 1;
  }
  return 0;
}
