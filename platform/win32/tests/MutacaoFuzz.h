// One random mutation of a fuzz input, for the bounded runs of the tests:
// a flipped bit, an inserted byte of the format's own (`interessantes`), a
// cut, a repeat, a splice with another seed, or digits.
//
//   std::mt19937 sorteio(20261214);
//   MutaEntrada(dados, sementes, sorteio, std::string_view("|\r\n", 3));
#pragma once

#include <random>
#include <string>
#include <string_view>
#include <vector>

inline void MutaEntrada(std::string& dados, const std::vector<std::string>& sementes, std::mt19937& sorteio,
                        std::string_view interessantes) {
  auto posicao = [&](std::size_t limite) { return std::uniform_int_distribution<std::size_t>(0, limite)(sorteio); };
  switch (sorteio() % 6) {
    case 0:
      if (!dados.empty()) dados[posicao(dados.size() - 1)] ^= static_cast<char>(1u << (sorteio() % 8));
      break;
    case 1:
      dados.insert(posicao(dados.size()), 1, interessantes[sorteio() % interessantes.size()]);
      break;
    case 2:
      if (!dados.empty()) dados.erase(posicao(dados.size() - 1), 1 + sorteio() % 8);
      break;
    case 3:
      if (!dados.empty()) {
        const std::size_t inicio = posicao(dados.size() - 1);
        dados.insert(posicao(dados.size()), dados.substr(inicio, 1 + sorteio() % 64));
      }
      break;
    case 4: {
      const std::string& outra = sementes[sorteio() % sementes.size()];
      dados = dados.substr(0, posicao(dados.size())) + outra.substr(posicao(outra.size()));
      break;
    }
    default:
      dados.insert(posicao(dados.size()), std::to_string(sorteio()));
  }
}
