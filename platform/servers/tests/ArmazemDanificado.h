// Damaging a copy of a store the way a failing disk does: garbage over one
// page of a table's data, the rest of the file intact.
//
//   DanificaPagina(caminho, "titulo");   // PRAGMA integrity_check now says "malformed"
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "servers/store/Consulta.h"
#include "win32/SqliteDb.h"

// The number and size of a leaf page of `tabela` in the middle of its
// pages (the root page when the table fits in one).
struct PaginaDaTabela {
  std::int64_t numero = 0;
  std::int64_t tamanho = 0;
};

inline PaginaDaTabela PaginaNoMeio(const std::string& caminho, const std::string& tabela)
{
  const SqliteDb db(caminho, SqliteDb::Abertura::Le);
  Consulta tamanho(db, "PRAGMA page_size");
  // Texts bind as blobs: the table's name is compared as a text.
  Consulta folhas(db, "SELECT count(*) FROM dbstat WHERE name = CAST(? AS TEXT) AND pagetype = 'leaf'", tabela);
  if (!tamanho.Proxima() || !folhas.Proxima() || folhas.Inteiro(0) == 0)
    return {};
  Consulta pagina(db,
                  "SELECT pageno FROM dbstat WHERE name = CAST(? AS TEXT) AND pagetype = 'leaf'"
                  " ORDER BY pageno LIMIT 1 OFFSET ?",
                  tabela, folhas.Inteiro(0) / 2);
  if (!pagina.Proxima())
    return {};
  return PaginaDaTabela{pagina.Inteiro(0), tamanho.Inteiro(0)};
}

// Writes a fixed garbage pattern over one leaf page of `tabela` in the
// store at `caminho` (closed, its log checkpointed).
inline void DanificaPagina(const std::string& caminho, const std::string& tabela)
{
  ASSERT_FALSE(std::filesystem::exists(caminho + "-wal")) << "the store is still open";
  const PaginaDaTabela pagina = PaginaNoMeio(caminho, tabela);
  ASSERT_GT(pagina.numero, 0) << tabela;
  std::fstream arquivo(caminho, std::ios::in | std::ios::out | std::ios::binary);
  arquivo.seekp((pagina.numero - 1) * pagina.tamanho);
  for (std::int64_t i = 0; i < pagina.tamanho; ++i)
    arquivo.put(static_cast<char>(0xA5 ^ (i * 7)));
  ASSERT_TRUE(arquivo.good());
}
