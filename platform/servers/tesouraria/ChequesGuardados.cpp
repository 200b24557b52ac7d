#include "servers/tesouraria/ChequesGuardados.h"

#include <cstddef>
#include <cstring>
#include <string_view>

#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/tesouraria/FiltroCheques.h"

namespace {

// The customer is kept only inside the record's image: its four bytes
// there (SQLite counts the bytes of a BLOB from 1). Every row is looked at,
// so the table is read in its own order rather than through the key, and
// the few rows found are sorted.
constexpr const char* CHEQUES_DO_CLIENTE =
    "SELECT imagem, textos FROM cheque_terceiro NOT INDEXED WHERE empresa = ? AND substr(imagem, ?, 4) = ?"
    " ORDER BY ordem";
constexpr int POSICAO_CLIENTE = static_cast<int>(offsetof(tagREG_CHEQUE_3PS, cliente)) + 1;

}  // namespace

bool ChequesGuardados::RespondeGuardados(const SessaoServidor& sessao, LONG cliente)
{
  if (cliente != 0 && !perguntouCliente_ && versao_ != sessao.Versao()) {
    perguntouCliente_ = true;
    return false;
  }
  Confere(sessao);
  return true;
}

void ChequesGuardados::Confere(const SessaoServidor& sessao)
{
  const SessaoServidor::VersaoDados versao = sessao.Versao();
  if (versao_ == versao)
    return;
  versao_.reset();
  cheques_.clear();
  doCliente_.clear();
  Consulta consulta(sessao.Db(), "SELECT imagem, textos FROM cheque_terceiro WHERE empresa = ? ORDER BY ordem",
                    sessao.Empresa());
  while (consulta.Proxima()) {
    Guardado guardado{RegistroSemTextos<tagREG_CHEQUE_3PS>(consulta.Vista(0)), consulta.Blob(1)};
    doCliente_[guardado.semTextos.cliente].push_back(cheques_.size());
    cheques_.push_back(std::move(guardado));
  }
  versao_ = versao;
}

std::vector<ChequesGuardados::Guardado> ChequesGuardados::LeDoCliente(const SessaoServidor& sessao, LONG cliente)
{
  char bytes[sizeof cliente];
  std::memcpy(bytes, &cliente, sizeof cliente);
  Consulta consulta(sessao.Db(), CHEQUES_DO_CLIENTE, sessao.Empresa(), POSICAO_CLIENTE,
                    std::string_view(bytes, sizeof bytes));
  std::vector<Guardado> lidos;
  while (consulta.Proxima())
    lidos.push_back(Guardado{RegistroSemTextos<tagREG_CHEQUE_3PS>(consulta.Vista(0)), consulta.Blob(1)});
  return lidos;
}

std::vector<tagREG_CHEQUE_3PS> ChequesGuardados::Busca(const SessaoServidor& sessao, const REG_FILTRO_CHEQUES& filtro)
{
  std::vector<tagREG_CHEQUE_3PS> achados;
  const auto entrega = [&](const Guardado& guardado) {
    if (ChequeAtende(filtro, guardado.semTextos))
      achados.push_back(RegistroDe<tagREG_CHEQUE_3PS>(
          BytesDoRegistro(&guardado.semTextos, sizeof guardado.semTextos), guardado.textos));
  };
  if (!RespondeGuardados(sessao, filtro.cliente)) {
    for (const Guardado& guardado : LeDoCliente(sessao, filtro.cliente))
      entrega(guardado);
  } else if (filtro.cliente == 0) {
    for (const Guardado& guardado : cheques_)
      entrega(guardado);
  } else if (const auto doCliente = doCliente_.find(filtro.cliente); doCliente != doCliente_.end()) {
    for (const std::size_t indice : doCliente->second)
      entrega(cheques_[indice]);
  }
  return achados;
}
