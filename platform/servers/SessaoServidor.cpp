#include "servers/SessaoServidor.h"

#include "servers/Falhas.h"
#include "servers/store/Consulta.h"
#include "win32/CodePage.h"

HRESULT SessaoServidor::Inicializa(BSTR empresa, std::string argumentos)
{
  if (const HRESULT falha = Falhas::DoProcesso().AntesDaChamada(servidor_, "Inicializa", std::move(argumentos));
      falha != S_OK)
    return falha;
  armazem_.reset();
  ++aberturas_;
  const std::string caminho = Armazem::CaminhoConfigurado();
  if (caminho.empty())
    return E_DADOS_NAO_CONFIGURADOS;
  ArmazemAberto armazem = ArmazensAbertos::DoProcesso().Abre(caminho, modo_);
  if (!armazem->Aberto())
    return armazem->Estado();
  empresa_ = empresa == nullptr ? std::string() : Utf16ParaCp1252(std::u16string_view(empresa, SysStringLen(empresa)));
  armazem_ = std::move(armazem);
  return S_OK;
}

bool SessaoServidor::ChamadasVigiadas() { return Falhas::DoProcesso().Ativo(); }

HRESULT SessaoServidor::Vigia(std::string_view metodo, std::string argumentos) const
{
  return Falhas::DoProcesso().AntesDaChamada(servidor_, metodo, std::move(argumentos));
}

SessaoServidor::VersaoDados SessaoServidor::Versao() const
{
  sqlite3* const db = Db().Handle();
  // The pager's count moves when a read finds the store changed, and with
  // this connection's own writes. Outside a transaction that has read, a
  // read is made first so it has looked; inside one (a request's kept read)
  // it is that snapshot's, and no statement is run.
  if (sqlite3_txn_state(db, "main") == SQLITE_TXN_NONE) {
    Consulta versao(Db(), "PRAGMA data_version");
    if (!versao.Proxima())
      throw FalhaArmazem(SQLITE_ERROR);
  }
  unsigned int doPaginador = 0;
  if (const int resultado = sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &doPaginador);
      resultado != SQLITE_OK)
    throw FalhaArmazem(resultado);
  return VersaoDados{aberturas_, doPaginador, sqlite3_total_changes64(db)};
}
