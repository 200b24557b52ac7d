// DadosFluxo: a block of what a cash-flow run gathers from the servers: the
// treasury entries, titles and settlements of its span (dates already moved
// off non-business days) and the accounting lines of each of them, kept by
// the document's key. A title's settlements come in its block.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "com/OleAuto.h"
#include "framework/CodigoMensal.h"
#include "servers/store/TabelaAberta.h"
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

// A document's key: its kind, month/year and number (56 bits).
inline std::uint64_t ChaveClassificacao(char tipo, WORD mesAno, LONG numero)
{
  return (static_cast<std::uint64_t>(static_cast<BYTE>(tipo)) << 48) | (static_cast<std::uint64_t>(mesAno) << 32) |
         static_cast<std::uint32_t>(numero);
}

class DadosFluxo {
 public:
  std::vector<tagREG_TESOURARIAPS> lancamentos;
  std::vector<tagREG_RECPAGPS> titulos;
  std::vector<tagREG_BAIXAPS> baixas;  // the kept settlements
  // Link mode: documents keep their lines as they reach the report lines.
  bool modoVinculo = false;

  // The next block: the documents go, the mode stays.
  void Esvazia()
  {
    lancamentos.clear();
    titulos.clear();
    baixas.clear();
    m_classificacoes = Guardadas<LinhaClassificada>();
    m_vinculadas = Guardadas<LinhaVinculada>();
    m_valoresTitulos = TabelaAberta<CY>();
  }

  // Keeps a document's lines (its lines as they reach the report lines)
  // under its key, in place of any kept before.
  void GuardaClassificacao(char tipo, WORD mesAno, LONG numero, std::span<const LinhaClassificada> linhas)
  {
    m_classificacoes.Guarda(ChaveClassificacao(tipo, mesAno, numero), linhas);
  }
  void GuardaVinculadas(char tipo, WORD mesAno, LONG numero, std::span<const LinhaVinculada> linhas)
  {
    m_vinculadas.Guarda(ChaveClassificacao(tipo, mesAno, numero), linhas);
  }
  void GuardaValorTitulo(WORD mesAno, LONG numero, CY valor) { m_valoresTitulos[CodigoTitulo(mesAno, numero)] = valor; }

  // A title's value; zero when not kept.
  CY ValorTitulo(WORD mesAno, LONG numero) const
  {
    const CY* valor = m_valoresTitulos.Acha(CodigoTitulo(mesAno, numero));
    return valor == nullptr ? CY{} : *valor;
  }

  // A document's kept lines; none when it has none.
  std::span<const LinhaVinculada> Vinculadas(char tipo, WORD mesAno, LONG numero) const
  {
    return m_vinculadas.Linhas(ChaveClassificacao(tipo, mesAno, numero));
  }
  std::span<const LinhaClassificada> Classificacao(char tipo, WORD mesAno, LONG numero) const
  {
    return m_classificacoes.Linhas(ChaveClassificacao(tipo, mesAno, numero));
  }

 private:
  // The lines of every document of the block in one list, each document's
  // in one run of it found by its key.
  template <class Linha>
  class Guardadas {
   public:
    void Guarda(std::uint64_t chave, std::span<const Linha> novas)
    {
      m_faixas[chave] = Faixa{static_cast<std::uint32_t>(m_linhas.size()), static_cast<std::uint32_t>(novas.size())};
      m_linhas.insert(m_linhas.end(), novas.begin(), novas.end());
    }
    std::span<const Linha> Linhas(std::uint64_t chave) const
    {
      const Faixa* faixa = m_faixas.Acha(chave);
      if (faixa == nullptr)
        return {};
      return std::span<const Linha>(m_linhas).subspan(faixa->inicio, faixa->quantidade);
    }

   private:
    struct Faixa {
      std::uint32_t inicio = 0;
      std::uint32_t quantidade = 0;
    };
    std::vector<Linha> m_linhas;
    TabelaAberta<Faixa> m_faixas;
  };

  static std::uint64_t CodigoTitulo(WORD mesAno, LONG numero)
  {
    return MontaCodigoMensal(mesAno, static_cast<DWORD>(numero));
  }

  Guardadas<LinhaClassificada> m_classificacoes;
  Guardadas<LinhaVinculada> m_vinculadas;
  TabelaAberta<CY> m_valoresTitulos;  // every title's value by its monthly code
};
