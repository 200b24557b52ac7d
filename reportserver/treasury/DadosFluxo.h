// DadosFluxo: a block of what a cash-flow run gathers from the servers: the
// treasury entries, titles and settlements of its span (dates already moved
// off non-business days) and the accounting lines of each of them, kept by
// the document's key. A title's settlements come in its block.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "com/OleAuto.h"
#include "framework/CodigoMensal.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "win32/WinTypes.h"

// Accounts of the two transfer lines (entries and exits by transfer between
// current accounts).
inline constexpr WORD CONTA_ENTRADAS_TRANSFERENCIA = 0xFFFE;
inline constexpr WORD CONTA_SAIDAS_TRANSFERENCIA = 0xFFFF;

// One accounting line of a document: its amount, account and branch.
struct LinhaClassificada {
  WORD conta = 0;
  WORD filial = 0;
  CY valor{};
};

// In link mode, one accounting line's amount as it reaches one report line
// (an item, or an account shown under an item): `destino` names the report
// line, `conta` is the accounting line's own account, and the amount is
// signed by the link.
struct LinhaVinculada {
  DWORD destino = 0;
  WORD conta = 0;
  WORD filial = 0;
  CY valor{};
};

// The kinds of document a classification belongs to.
enum : char {
  CLASSIFICACAO_LANCAMENTO = 'T',
  CLASSIFICACAO_TITULO = 'A',
  CLASSIFICACAO_BAIXA = 'B',
};

// A document's key: its kind, month/year and number.
inline std::uint64_t ChaveClassificacao(char tipo, WORD mesAno, LONG numero)
{
  return (static_cast<std::uint64_t>(static_cast<BYTE>(tipo)) << 48) | (static_cast<std::uint64_t>(mesAno) << 32) |
         static_cast<std::uint32_t>(numero);
}

struct DadosFluxo {
  std::vector<tagREG_TESOURARIAPS> lancamentos;
  std::vector<tagREG_RECPAGPS> titulos;
  std::vector<tagREG_BAIXAPS> baixas;  // the kept settlements
  // The lines of each classified document; a document without lines has
  // no entry.
  std::unordered_map<std::uint64_t, std::vector<LinhaClassificada>> classificacoes;
  // Link mode: the lines of each document as they reach the report lines.
  bool modoVinculo = false;
  std::unordered_map<std::uint64_t, std::vector<LinhaVinculada>> vinculadas;
  // Every title's value by its monthly code.
  std::unordered_map<DWORD, CY> valoresTitulos;

  // The next block: the documents go, the mode stays.
  void Esvazia()
  {
    lancamentos.clear();
    titulos.clear();
    baixas.clear();
    classificacoes.clear();
    vinculadas.clear();
    valoresTitulos.clear();
  }

  CY ValorTitulo(WORD mesAno, LONG numero) const
  {
    const auto achado = valoresTitulos.find(MontaCodigoMensal(mesAno, static_cast<DWORD>(numero)));
    return achado == valoresTitulos.end() ? CY{} : achado->second;
  }

  const std::vector<LinhaVinculada>* Vinculadas(char tipo, WORD mesAno, LONG numero) const
  {
    const auto achada = vinculadas.find(ChaveClassificacao(tipo, mesAno, numero));
    return achada == vinculadas.end() ? nullptr : &achada->second;
  }

  const std::vector<LinhaClassificada>* Classificacao(char tipo, WORD mesAno, LONG numero) const
  {
    const auto achada = classificacoes.find(ChaveClassificacao(tipo, mesAno, numero));
    return achada == classificacoes.end() ? nullptr : &achada->second;
  }
};
