// The demo company: a deterministic store made from a fixed seed, at three
// sizes (tiny for tests, demo for `make run`, large, 100k and 1m titles for
// benchmarks). Branches,
// customers and suppliers (PessoasDemo.h); several years of receivable and
// payable titles with their settlements (most paid, some partly paid, some
// late; a late receivable pays interest and a fine, an early one sometimes
// gets a discount), receipts and withheld-tax titles; treasury entries with
// their value lines and classification texts; advances to suppliers, each
// use settling a later title of the same supplier with its settlement
// recorded; cheques received from customers. Only persons in the register
// on the day move: none before joining, none after leaving.
// Every date lies inside the compact-date window, up to the fixed "today"
// 30/11/2026 (due dates up to 31/12/2026). The same seed and size give the
// same store, row for row.
//
//   const ResumoDemo resumo = GeraDemo("demo.sqlite3", TamanhoDemo::Demo);
//   // resumo.titulos titles were written for company EMPRESA_DEMO
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "win32/WinTypes.h"

enum class TamanhoDemo { Tiny, Demo, Large, CemMil, UmMilhao };

inline constexpr std::string_view EMPRESA_DEMO = "DEMO";
inline constexpr std::uint64_t SEMENTE_DEMO = 0x7E5A0A1A2026ULL;

// "tiny", "demo", "large", "100k" or "1m".
std::optional<TamanhoDemo> TamanhoDoNome(std::string_view nome);

// The demo's "today": 30/11/2026 as a compact date.
WORD HojeDemo();

// What was written.
struct ResumoDemo {
  LONG filiais = 0;
  LONG clientes = 0;
  LONG fornecedores = 0;
  LONG titulos = 0;
  LONG baixas = 0;
  LONG retencoes = 0;
  LONG recibos = 0;
  LONG lancamentos = 0;
  LONG linhasValor = 0;
  LONG baixasAdiantamento = 0;
  LONG cheques = 0;
};

// Writes the company into the store at `caminho` (made when missing) in one
// transaction. Throws std::runtime_error, with nothing written, when the
// store cannot be opened, refuses a write or already holds the company.
ResumoDemo GeraDemo(const std::string& caminho, TamanhoDemo tamanho, std::uint64_t semente = SEMENTE_DEMO);
