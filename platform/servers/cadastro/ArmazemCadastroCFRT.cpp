/*
 * Keeps a person as one row of `cfrt`, found by company and code, with a byte image in a column
 * for each record. GravaPrincipal creates the row and GravaParte then fills one column of it, so
 * the main record has to be written first. Reads go the other way: a row's columns become records
 * again through DaColuna and PessoaDaLinha. Percentage tables, list items and salesmen lie in
 * tables of their own, one image to a row. Every statement is bound to `empresa_`, which keeps
 * companies apart.
 */
#include "servers/cadastro/ArmazemCadastroCFRT.h"

#include <array>
#include <cstdint>

#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/LeituraArmazem.h"

namespace {

// The kind bits of a main record (bits 0 to 4).
constexpr BYTE BITS_DE_TIPO = 0x1F;

// One statement per sub-record: the column names come from this table only.
constexpr std::array<const char*, 7> GRAVA_PARTE{
    "UPDATE cfrt SET empresa_dados = ?3 WHERE empresa = ?1 AND codigo = ?2",
    "UPDATE cfrt SET pessoa = ?3 WHERE empresa = ?1 AND codigo = ?2",
    "UPDATE cfrt SET pessoa2 = ?3 WHERE empresa = ?1 AND codigo = ?2",
    "UPDATE cfrt SET endereco = ?3, endereco_id = ?4 WHERE empresa = ?1 AND codigo = ?2",
    "UPDATE cfrt SET textos = ?3 WHERE empresa = ?1 AND codigo = ?2",
    "UPDATE cfrt SET registro23 = ?3 WHERE empresa = ?1 AND codigo = ?2",
    "UPDATE cfrt SET registro29 = ?3 WHERE empresa = ?1 AND codigo = ?2",
};

// Gives the record by value, so it stays good after the statement moves to another row or ends;
// the column's view does not.
template <class Registro>
Registro DaColuna(const Consulta& consulta, int coluna)
{
  return RegistroDe<Registro>(consulta.Vista(coluna));
}

// The person of a row whose records stand from column `primeira` on:
// principal, empresa_dados, pessoa, pessoa2, endereco, textos, registro23,
// registro29.
PessoaCadastro PessoaDaLinha(const Consulta& linha, int primeira)
{
  // Columns are matched by position alone: the SELECT lists and the member order of PessoaCadastro
  // must both follow this order, or bytes land in the wrong record.
  return PessoaCadastro{DaColuna<REG_CFRT_PRINCIPAL>(linha, primeira),
                        DaColuna<REG_CFRT_EMPRESA>(linha, primeira + 1),
                        DaColuna<REG_CFRT_PESSOA>(linha, primeira + 2),
                        DaColuna<REG_CFRT_PESSOA2>(linha, primeira + 3),
                        DaColuna<REG_CFRT_ENDERECO>(linha, primeira + 4),
                        DaColuna<REG_CFRT_TEXTOS>(linha, primeira + 5),
                        DaColuna<REG_CFRT_23>(linha, primeira + 6),
                        DaColuna<REG_CFRT_29>(linha, primeira + 7)};
}

}  // namespace

std::optional<PessoaCadastro> ArmazemCadastroCFRT::LePessoa(LONG codigo) const
{
  Consulta consulta(db_,
                    "SELECT principal, empresa_dados, pessoa, pessoa2, endereco, textos, registro23, registro29"
                    " FROM cfrt WHERE empresa = ? AND codigo = ?",
                    empresa_, codigo);
  if (!consulta.Proxima())
    return std::nullopt;
  // The records start at column 0 here; LePessoasDesde selects the code first and so passes 1.
  return PessoaDaLinha(consulta, 0);
}

std::vector<std::pair<LONG, PessoaCadastro>> ArmazemCadastroCFRT::LePessoasDesde(LONG codigo,
                                                                                  std::size_t limite) const
{
  // With codes 10, 15, 20 and 30 stored, a start of 12 and a limit of 2 give 15 and 20. The start
  // code need not exist.
  Consulta linhas(db_,
                  "SELECT codigo, principal, empresa_dados, pessoa, pessoa2, endereco, textos, registro23,"
                  " registro29 FROM cfrt WHERE empresa = ? AND codigo >= ? ORDER BY codigo LIMIT ?",
                  empresa_, codigo, static_cast<std::int64_t>(limite));
  std::vector<std::pair<LONG, PessoaCadastro>> pessoas;
  pessoas.reserve(limite);
  while (linhas.Proxima())
    pessoas.emplace_back(static_cast<LONG>(linhas.Inteiro(0)), PessoaDaLinha(linhas, 1));
  return pessoas;
}

std::optional<CY> ArmazemCadastroCFRT::LeLimiteCredito(LONG codigo) const
{
  // Only the main record is fetched; the seven sub-record images are not needed for the limit.
  Consulta consulta(db_, "SELECT principal FROM cfrt WHERE empresa = ? AND codigo = ?", empresa_, codigo);
  if (!consulta.Proxima())
    return std::nullopt;
  return LimiteCredito(DaColuna<REG_CFRT_PRINCIPAL>(consulta, 0));
}

std::vector<LONG> ArmazemCadastroCFRT::SelecionaCodigos(BYTE tipos) const
{
  // `?2` is bound once and used three times. A row of kind 3 asked for with 2 is taken, since 3 &
  // 2 is 2; a row of kind 4 is not, since 4 & 2 is 0. The column holds the kind bits alone, as
  // GravaPrincipal masks them.
  Consulta consulta(db_,
                    "SELECT codigo FROM cfrt WHERE empresa = ?1 AND (?2 = 0 OR (tipo & ?2) <> 0) ORDER BY codigo",
                    empresa_, tipos);
  std::vector<LONG> codigos;
  while (consulta.Proxima())
    codigos.push_back(static_cast<LONG>(consulta.Inteiro(0)));
  return codigos;
}

LONG ArmazemCadastroCFRT::ProximoEndereco() const
{
  // An aggregate gives a row even when the company has no persons: MAX is then NULL, COALESCE
  // makes it 0 and the answer is 1. Persons without an address count as 0.
  Consulta consulta(db_, "SELECT COALESCE(MAX(endereco_id), 0) + 1 FROM cfrt WHERE empresa = ?", empresa_);
  return consulta.Proxima() ? static_cast<LONG>(consulta.Inteiro(0)) : 1;
}

std::optional<REG_CFRT_PERCENTUAIS> ArmazemCadastroCFRT::LePercentuais(WORD tabela) const
{
  Consulta consulta(db_, "SELECT imagem FROM cfrt_percentuais WHERE empresa = ? AND tabela = ?", empresa_, tabela);
  return LeRegistro<REG_CFRT_PERCENTUAIS>(consulta);
}

std::vector<REG_CFRT_ITEM_LISTA> ArmazemCadastroCFRT::LeLista(std::string_view chave) const
{
  // `ordem` is the number AcrescentaItemLista gave, so items come back in the order they were
  // added.
  Consulta consulta(db_, "SELECT imagem FROM cfrt_lista WHERE empresa = ? AND chave = ? ORDER BY ordem", empresa_,
                    chave);
  return LeRegistros<REG_CFRT_ITEM_LISTA>(consulta);
}

std::optional<REG_CFRT_VENDEDOR> ArmazemCadastroCFRT::LeVendedor(WORD codigo) const
{
  Consulta consulta(db_, "SELECT imagem FROM vendedor WHERE empresa = ? AND codigo = ?", empresa_, codigo);
  return LeRegistro<REG_CFRT_VENDEDOR>(consulta);
}

std::vector<REG_CFRT_VENDEDOR> ArmazemCadastroCFRT::LeVendedores() const
{
  Consulta consulta(db_, "SELECT imagem FROM vendedor WHERE empresa = ? ORDER BY codigo", empresa_);
  return LeRegistros<REG_CFRT_VENDEDOR>(consulta);
}

bool ArmazemCadastroCFRT::GravaPrincipal(LONG codigo, const REG_CFRT_PRINCIPAL& principal) const
{
  // An upsert and not INSERT OR REPLACE: replacing would delete the row and lose the sub-records
  // already in it. On a conflict only the kind and the main image change. The column gets the low
  // five bits of the kind, so 0x21 is stored as 0x01, while the image keeps the full value.
  return Consulta(db_,
                  "INSERT INTO cfrt (empresa, codigo, tipo, principal, empresa_dados, pessoa, pessoa2, endereco,"
                  " textos, registro23, registro29, endereco_id) VALUES (?1, ?2, ?3, ?4, X'', X'', X'', X'', X'', X'',"
                  " X'', 0) ON CONFLICT (empresa, codigo) DO UPDATE SET tipo = ?3, principal = ?4",
                  empresa_, codigo, static_cast<BYTE>(principal.tipo & BITS_DE_TIPO), ImagemDe(principal).imagem)
      .Executa();
}

bool ArmazemCadastroCFRT::GravaParte(LONG codigo, ParteCadastro parte, std::string_view imagem) const
{
  // The address identifier is also kept as a column, because ProximoEndereco looks for the highest
  // one in SQL and cannot look into the image.
  LONG identificador = 0;
  if (parte == ParteCadastro::Endereco)
    identificador = RegistroDe<REG_CFRT_ENDERECO>(imagem).identificador;
  // The part's number is the index into GRAVA_PARTE, so the enumerators of ParteCadastro and the
  // statements must stay in the same order.
  Consulta consulta(db_, GRAVA_PARTE[static_cast<std::size_t>(parte)], empresa_, codigo, imagem, identificador);
  // An UPDATE that matches no row still succeeds in SQLite. The count of changed rows turns a
  // person without a main record into false. It must be read before this connection runs another
  // write.
  return consulta.Executa() && sqlite3_changes(db_.Handle()) == 1;
}

bool ArmazemCadastroCFRT::GravaPessoa(LONG codigo, const PessoaCadastro& pessoa) const
{
  // The main record comes first, since the parts only update a row that exists. The chain stops at
  // the first refusal and the later parts are then not attempted.
  return GravaPrincipal(codigo, pessoa.principal) &&
         GravaParte(codigo, ParteCadastro::Empresa, ImagemDe(pessoa.empresa).imagem) &&
         GravaParte(codigo, ParteCadastro::Pessoa, ImagemDe(pessoa.pessoa).imagem) &&
         GravaParte(codigo, ParteCadastro::Pessoa2, ImagemDe(pessoa.pessoa2).imagem) &&
         GravaParte(codigo, ParteCadastro::Endereco, ImagemDe(pessoa.endereco).imagem) &&
         GravaParte(codigo, ParteCadastro::Textos, ImagemDe(pessoa.textos).imagem) &&
         GravaParte(codigo, ParteCadastro::Registro23, ImagemDe(pessoa.registro23).imagem) &&
         GravaParte(codigo, ParteCadastro::Registro29, ImagemDe(pessoa.registro29).imagem);
}

bool ArmazemCadastroCFRT::GravaPercentuais(WORD tabela, const REG_CFRT_PERCENTUAIS& percentuais) const
{
  return Consulta(db_, "INSERT OR REPLACE INTO cfrt_percentuais (empresa, tabela, imagem) VALUES (?, ?, ?)", empresa_,
                  tabela, ImagemDe(percentuais).imagem)
      .Executa();
}

bool ArmazemCadastroCFRT::AcrescentaItemLista(std::string_view chave, const REG_CFRT_ITEM_LISTA& item) const
{
  // The position is worked out and stored in one statement. For a list with none yet, MAX is NULL
  // and the item gets 0; after positions 0, 1 and 2 it gets 3.
  return Consulta(db_,
                  "INSERT INTO cfrt_lista (empresa, chave, ordem, imagem)"
                  " SELECT ?1, ?2, COALESCE(MAX(ordem) + 1, 0), ?3 FROM cfrt_lista WHERE empresa = ?1 AND chave = ?2",
                  empresa_, chave, ImagemDe(item).imagem)
      .Executa();
}

bool ArmazemCadastroCFRT::GravaVendedor(WORD codigo, const REG_CFRT_VENDEDOR& vendedor) const
{
  return Consulta(db_, "INSERT OR REPLACE INTO vendedor (empresa, codigo, imagem) VALUES (?, ?, ?)", empresa_, codigo,
                  ImagemDe(vendedor).imagem)
      .Executa();
}
