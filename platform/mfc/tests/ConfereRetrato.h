// Test support: compares the picture of a window with the golden one
// <pasta>/<nome>.svg. A picture that differs (or a missing golden one) is
// written beside it as <nome>.atual.svg and <nome>.atual.png and the test
// fails. With TRAVESSOL_REGENERA_RETRATOS set (the regenera_retratos
// target), the golden picture is rewritten instead.
//
//   ConfereRetrato(PASTA_GOLDEN, "dialogo_teste_inicial", dialogo.m_hWnd);
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "mfc/Retrato.h"

inline void ConfereRetrato(const std::string& pasta, const std::string& nome, HWND janela)
{
  const auto le = [](const std::string& caminho) {
    std::ifstream arquivo(caminho, std::ios::binary);
    std::ostringstream conteudo;
    if (arquivo) conteudo << arquivo.rdbuf();
    return conteudo.str();
  };
  const std::string base = pasta + "/" + nome;
  const std::string atual = RetratoSvg(janela);
  if (std::getenv("TRAVESSOL_REGENERA_RETRATOS") != nullptr) {
    std::ofstream(base + ".svg", std::ios::binary) << atual;
    GravaRetratoPng(janela, base + ".png");
    return;
  }
  const std::string golden = le(base + ".svg");
  if (golden == atual) return;
  std::ofstream(base + ".atual.svg", std::ios::binary) << atual;
  GravaRetratoPng(janela, base + ".atual.png");
  ADD_FAILURE() << (golden.empty() ? "missing golden picture " : "picture differs from ") << base << ".svg; the actual one is in "
                << base << ".atual.svg";
}
