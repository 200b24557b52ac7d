#include "servers/store/Armazem.h"

#include <cstdlib>
#include <filesystem>

#include "servers/mestres/ArmazemMestres.h"
#include "servers/store/Consulta.h"
#include "servers/store/IndiceBaixasPorData.h"
#include "win32/LeituraDoPedido.h"

namespace {

constexpr int ESPERA_OCUPADO_MS = 10000;

// Pages kept in memory (negative: in KiB): a writer that builds a store
// keeps its whole transaction in memory rather than spilling it page by
// page. A server's store is kept open between calls: its cache holds what
// a report reads more than once (a selection and then its records) and
// what a small report reads again on the next call (the default, 2 MB, is
// some 125 of our 16 KiB pages). Pages inside the map below are not copied
// into it, so it fills only past the map's end; a report holds several
// connections, each with a cache of its own: 16 MB each.
constexpr const char* CACHE_DO_CRIADOR = "PRAGMA cache_size = -262144";
constexpr const char* CACHE_DO_SERVIDOR = "PRAGMA cache_size = -16384";
// A server's store is read through a map of the file, up to the library's
// limit (2 GB here), rather than a copy of each page read: a large report
// reads more pages than the cache holds, on every call. The pages mapped are
// the system's file cache, shared by every connection to the file.
constexpr const char* MAPA_DO_SERVIDOR = "PRAGMA mmap_size = 2147418112";

// Every table is keyed by the company first; `imagem` is the record's bytes
// with its string slots zeroed, `textos` the slots' texts.
constexpr const char* ESQUEMA = R"(
CREATE TABLE IF NOT EXISTS titulo (
  empresa BLOB NOT NULL, mesano INTEGER NOT NULL, numero INTEGER NOT NULL,
  tipo INTEGER NOT NULL, pessoa INTEGER NOT NULL, emissao INTEGER NOT NULL, vencimento INTEGER NOT NULL,
  imagem BLOB NOT NULL, complemento BLOB NOT NULL,
  PRIMARY KEY (empresa, mesano, numero));
CREATE TABLE IF NOT EXISTS baixa (
  empresa BLOB NOT NULL, mesano INTEGER NOT NULL, numero INTEGER NOT NULL, ordem INTEGER NOT NULL,
  numero_baixa INTEGER NOT NULL, imagem BLOB NOT NULL, textos BLOB NOT NULL,
  PRIMARY KEY (empresa, mesano, numero, ordem));
CREATE TABLE IF NOT EXISTS comissao (
  empresa BLOB NOT NULL, mesano INTEGER NOT NULL, numero INTEGER NOT NULL, ordem INTEGER NOT NULL,
  imagem BLOB NOT NULL,
  PRIMARY KEY (empresa, mesano, numero, ordem));
CREATE TABLE IF NOT EXISTS retencao (
  empresa BLOB NOT NULL, origem INTEGER NOT NULL, mesano INTEGER NOT NULL, numero INTEGER NOT NULL,
  ordem INTEGER NOT NULL, imagem BLOB NOT NULL,
  PRIMARY KEY (empresa, origem, mesano, numero, ordem));
CREATE TABLE IF NOT EXISTS titulo_lancamento (
  empresa BLOB NOT NULL, mesano INTEGER NOT NULL, numero INTEGER NOT NULL, ordem INTEGER NOT NULL,
  mesano_titulo INTEGER NOT NULL, numero_titulo INTEGER NOT NULL,
  PRIMARY KEY (empresa, mesano, numero, ordem));
CREATE TABLE IF NOT EXISTS contas (
  empresa BLOB NOT NULL, origem INTEGER NOT NULL, mesano INTEGER NOT NULL, numero INTEGER NOT NULL,
  texto BLOB NOT NULL,
  PRIMARY KEY (empresa, origem, mesano, numero));
CREATE TABLE IF NOT EXISTS valor (
  empresa BLOB NOT NULL, dono INTEGER NOT NULL, mesano INTEGER NOT NULL, numero INTEGER NOT NULL,
  ordem INTEGER NOT NULL, imagem BLOB NOT NULL,
  PRIMARY KEY (empresa, dono, mesano, numero, ordem));
CREATE TABLE IF NOT EXISTS valor_descricao (
  empresa BLOB NOT NULL, dono INTEGER NOT NULL, mesano INTEGER NOT NULL, numero INTEGER NOT NULL,
  texto BLOB NOT NULL,
  PRIMARY KEY (empresa, dono, mesano, numero));
CREATE TABLE IF NOT EXISTS destaque (
  empresa BLOB NOT NULL, codigo INTEGER NOT NULL, imagem BLOB NOT NULL,
  PRIMARY KEY (empresa, codigo));
CREATE TABLE IF NOT EXISTS ocorrencia (
  empresa BLOB NOT NULL, mesano INTEGER NOT NULL, numero INTEGER NOT NULL, ordem INTEGER NOT NULL,
  tipo INTEGER NOT NULL, imagem BLOB NOT NULL,
  PRIMARY KEY (empresa, mesano, numero, ordem));
CREATE TABLE IF NOT EXISTS arquivo (
  empresa BLOB NOT NULL, nome BLOB NOT NULL, parte INTEGER NOT NULL, conteudo BLOB NOT NULL,
  PRIMARY KEY (empresa, nome, parte));
CREATE TABLE IF NOT EXISTS lancamento (
  empresa BLOB NOT NULL, mesano INTEGER NOT NULL, numero INTEGER NOT NULL,
  data INTEGER NOT NULL, pessoa INTEGER NOT NULL, transacao INTEGER NOT NULL,
  conta_entrada INTEGER NOT NULL, conta_saida INTEGER NOT NULL,
  imagem BLOB NOT NULL, complemento BLOB NOT NULL,
  PRIMARY KEY (empresa, mesano, numero));
CREATE TABLE IF NOT EXISTS baixa_adiantamento (
  empresa BLOB NOT NULL, mesano INTEGER NOT NULL, numero INTEGER NOT NULL, ordem INTEGER NOT NULL,
  imagem BLOB NOT NULL,
  PRIMARY KEY (empresa, mesano, numero, ordem));
CREATE TABLE IF NOT EXISTS recibo (
  empresa BLOB NOT NULL, numero INTEGER NOT NULL, imagem BLOB NOT NULL, textos BLOB NOT NULL,
  PRIMARY KEY (empresa, numero));
CREATE TABLE IF NOT EXISTS recibo_item (
  empresa BLOB NOT NULL, numero INTEGER NOT NULL, ordem INTEGER NOT NULL, imagem BLOB NOT NULL,
  PRIMARY KEY (empresa, numero, ordem));
CREATE TABLE IF NOT EXISTS cheque_terceiro (
  empresa BLOB NOT NULL, ordem INTEGER NOT NULL, imagem BLOB NOT NULL, textos BLOB NOT NULL,
  PRIMARY KEY (empresa, ordem));
CREATE TABLE IF NOT EXISTS cheque_situacao (
  empresa BLOB NOT NULL, cheque INTEGER NOT NULL, ordem INTEGER NOT NULL, data INTEGER NOT NULL,
  situacao INTEGER NOT NULL,
  PRIMARY KEY (empresa, cheque, ordem));
CREATE TABLE IF NOT EXISTS filial (
  empresa BLOB NOT NULL, codigo INTEGER NOT NULL, nome BLOB NOT NULL, imagem BLOB,
  PRIMARY KEY (empresa, codigo));
CREATE TABLE IF NOT EXISTS pessoa (
  empresa BLOB NOT NULL, codigo INTEGER NOT NULL, tipo INTEGER NOT NULL, nome BLOB NOT NULL,
  PRIMARY KEY (empresa, codigo));
CREATE TABLE IF NOT EXISTS cfrt (
  empresa BLOB NOT NULL, codigo INTEGER NOT NULL, tipo INTEGER NOT NULL, principal BLOB NOT NULL,
  empresa_dados BLOB NOT NULL, pessoa BLOB NOT NULL, pessoa2 BLOB NOT NULL, endereco BLOB NOT NULL,
  textos BLOB NOT NULL, registro23 BLOB NOT NULL, registro29 BLOB NOT NULL, endereco_id INTEGER NOT NULL,
  PRIMARY KEY (empresa, codigo));
CREATE TABLE IF NOT EXISTS cfrt_percentuais (
  empresa BLOB NOT NULL, tabela INTEGER NOT NULL, imagem BLOB NOT NULL,
  PRIMARY KEY (empresa, tabela));
CREATE TABLE IF NOT EXISTS cfrt_lista (
  empresa BLOB NOT NULL, chave BLOB NOT NULL, ordem INTEGER NOT NULL, imagem BLOB NOT NULL,
  PRIMARY KEY (empresa, chave, ordem));
CREATE TABLE IF NOT EXISTS vendedor (
  empresa BLOB NOT NULL, codigo INTEGER NOT NULL, imagem BLOB NOT NULL,
  PRIMARY KEY (empresa, codigo));
CREATE TABLE IF NOT EXISTS conta (
  empresa BLOB NOT NULL, plano INTEGER NOT NULL, numero INTEGER NOT NULL, classificacao BLOB NOT NULL,
  chave BLOB NOT NULL, cadastro INTEGER NOT NULL, imagem BLOB NOT NULL,
  PRIMARY KEY (empresa, plano, numero));
CREATE TABLE IF NOT EXISTS conta_bancaria (
  empresa BLOB NOT NULL, numero INTEGER NOT NULL, imagem BLOB NOT NULL, filiais BLOB NOT NULL,
  PRIMARY KEY (empresa, numero));
CREATE TABLE IF NOT EXISTS saldo_extrato (
  empresa BLOB NOT NULL, conta INTEGER NOT NULL, data INTEGER NOT NULL, saldo INTEGER NOT NULL,
  PRIMARY KEY (empresa, conta, data));
CREATE TABLE IF NOT EXISTS plano_parametros (
  empresa BLOB NOT NULL, plano INTEGER NOT NULL, imagem BLOB NOT NULL,
  PRIMARY KEY (empresa, plano));
CREATE TABLE IF NOT EXISTS relacionamento (
  empresa BLOB NOT NULL, classificacao BLOB NOT NULL, chave INTEGER NOT NULL, fator INTEGER NOT NULL,
  PRIMARY KEY (empresa, classificacao, chave));
CREATE TABLE IF NOT EXISTS calendario (
  empresa BLOB NOT NULL, codigo INTEGER NOT NULL, imagem BLOB NOT NULL, PRIMARY KEY (empresa, codigo));
CREATE TABLE IF NOT EXISTS feriado (
  empresa BLOB NOT NULL, identificador INTEGER NOT NULL, calendario INTEGER NOT NULL, imagem BLOB NOT NULL,
  PRIMARY KEY (empresa, identificador));
CREATE TABLE IF NOT EXISTS categoria (empresa BLOB NOT NULL, tipo INTEGER NOT NULL, codigo INTEGER NOT NULL, imagem BLOB NOT NULL, PRIMARY KEY (empresa, tipo, codigo));
CREATE TABLE IF NOT EXISTS periodo (empresa BLOB NOT NULL PRIMARY KEY, imagem BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS rateio_gerencial (
  empresa BLOB NOT NULL, conta INTEGER NOT NULL, ordem INTEGER NOT NULL, conta_gerencial INTEGER NOT NULL,
  percentual INTEGER NOT NULL, PRIMARY KEY (empresa, conta, ordem));
CREATE INDEX IF NOT EXISTS titulo_pessoa ON titulo (empresa, pessoa);
CREATE INDEX IF NOT EXISTS baixa_numero ON baixa (empresa, mesano, numero_baixa);
CREATE INDEX IF NOT EXISTS lancamento_data ON lancamento (empresa, data);
CREATE INDEX IF NOT EXISTS lancamento_pessoa ON lancamento (empresa, pessoa);
CREATE INDEX IF NOT EXISTS conta_chave ON conta (empresa, plano, chave, numero);
)";

SqliteDb::Abertura AberturaDoModo(ModoArmazem modo)
{
  switch (modo) {
    case ModoArmazem::Leitura:
      return SqliteDb::Abertura::Le;
    case ModoArmazem::Gravacao:
      return SqliteDb::Abertura::Grava;
    case ModoArmazem::Criacao:
      break;
  }
  return SqliteDb::Abertura::Cria;
}

}  // namespace

Armazem::Armazem(const std::string& caminho, ModoArmazem modo)
    : db_(caminho, AberturaDoModo(modo), SqliteDb::Uso::UmaLinhaPorVez)
{
  if (!db_.IsOpen()) {
    std::error_code erro;
    estado_ = modo != ModoArmazem::Criacao && !std::filesystem::exists(caminho, erro) ? E_DADOS_NAO_CONFIGURADOS
                                                                                       : E_ACCESSDENIED;
    return;
  }
  sqlite3_busy_timeout(db_.Handle(), ESPERA_OCUPADO_MS);
  if (modo == ModoArmazem::Criacao) {
    db_.Execute(CACHE_DO_CRIADOR);
  } else {
    db_.Execute(CACHE_DO_SERVIDOR);
    db_.Execute(MAPA_DO_SERVIDOR);
  }
  estado_ = modo == ModoArmazem::Criacao ? CriaEsquema() : ConfereEsquema();
}

HRESULT Armazem::CriaEsquema() const
{
  if (db_.Execute("PRAGMA journal_mode=WAL") != SQLITE_OK)
    return E_ARMAZEM_DANIFICADO;
  SqliteTransaction transacao(db_, SqliteTransaction::Tipo::Escrita);
  const bool criado = transacao.Started() && db_.Execute(ESQUEMA) == SQLITE_OK &&
                      db_.Execute(CRIA_INDICE_BAIXAS_POR_DATA) == SQLITE_OK && ArmazemMestres::CriaTabelas(db_) &&
                      transacao.Commit();
  return criado ? S_OK : E_ARMAZEM_DANIFICADO;
}

// An empty file, or a database without our tables, is not a store.
HRESULT Armazem::ConfereEsquema() const
{
  HRESULT estado = S_OK;
  try {
    Consulta titulos(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'titulo'");
    estado = titulos.Proxima() ? S_OK : E_ARMAZEM_DANIFICADO;
  } catch (const FalhaArmazem& falha) {
    estado = falha.Resultado();
  }
  // The schema is not the request's data: a store opened during a request
  // starts the request's kept read at its first read of data, as one
  // taken from the pool does.
  LeituraDoPedido::Solta(db_);
  return estado;
}

std::string Armazem::CaminhoConfigurado()
{
  const char* const caminho = std::getenv("TRAVESSOL_DADOS");
  return caminho == nullptr ? std::string() : std::string(caminho);
}
