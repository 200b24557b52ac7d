/*
 * Converts the cheque filter between dialog fields, server record and saved profile bytes. On the
 * way out, MontaFiltroCheques builds the server filter, MontaEstadoFiltroCheques wraps it with the
 * dialog's own choices, and GravaEstadoFiltroCheques stores the result as raw bytes. On the way
 * back, LeEstadoFiltroCheques checks the size and CamposDoEstado recovers the fields.
 */
#include "ui/treasury/EstadoFiltroCheques.h"

#include <cstring>
#include <memory>

#include "mfc/CWinThread.h"
#include "servers/store/TextoCampo.h"
#include "ui/treasury/TextosRegistro.h"

namespace {

constexpr char SECAO[] = "DlgFiltroChequeTerceiro";
constexpr char VALOR[] = "DlgFiltroChequeTerceiro";

}  // namespace

REG_FILTRO_CHEQUES MontaFiltroCheques(const CamposFiltroCheques& campos)
{
  REG_FILTRO_CHEQUES filtro{};
  // Only one pair of dates is filled and the other stays zero. CamposDoEstado depends on this to
  // tell which kind of date was chosen.
  if (campos.tipoData == DATA_VENCIMENTO) {
    filtro.vencimentoInicial = campos.dataInicial;
    filtro.vencimentoFinal = campos.dataFinal;
  } else {
    filtro.emissaoInicial = campos.dataInicial;
    filtro.emissaoFinal = campos.dataFinal;
  }
  filtro.valorInicial = campos.valorInicial;
  filtro.valorFinal = campos.valorFinal;
  filtro.banco = campos.banco;
  PoeTextoLimitado(filtro.filial, campos.agencia);
  PoeTextoLimitado(filtro.numeroCheque, campos.numeroCheque);
  PoeTextoLimitado(filtro.cpfCnpj, campos.cpfCnpj);
  // The dialog gives a single status, so only the first slot is used and the rest stay zero.
  filtro.situacoes[0] = campos.situacao;
  filtro.cliente = campos.cliente;
  filtro.fornecedor = campos.fornecedor;
  return filtro;
}

CamposFiltroCheques CamposDoEstado(const REG_ESTADO_FILTRO_CHEQUES& estado)
{
  const REG_FILTRO_CHEQUES& filtro = estado.filtro;
  CamposFiltroCheques campos;
  // The kind of date is not stored, so it is worked out from the due dates. One end is enough: a
  // range from 0 to 45000 still comes back as DATA_VENCIMENTO.
  if (filtro.vencimentoInicial != 0 || filtro.vencimentoFinal != 0) {
    campos.tipoData = DATA_VENCIMENTO;
    campos.dataInicial = filtro.vencimentoInicial;
    campos.dataFinal = filtro.vencimentoFinal;
  } else {
    campos.dataInicial = filtro.emissaoInicial;
    campos.dataFinal = filtro.emissaoFinal;
  }
  campos.valorInicial = filtro.valorInicial;
  campos.valorFinal = filtro.valorFinal;
  campos.banco = filtro.banco;
  campos.agencia = std::string(TextoDoCampo(filtro.filial));
  campos.numeroCheque = std::string(TextoDoCampo(filtro.numeroCheque));
  campos.cpfCnpj = std::string(TextoDoCampo(filtro.cpfCnpj));
  campos.situacao = filtro.situacoes[0];
  campos.cliente = filtro.cliente;
  campos.fornecedor = filtro.fornecedor;
  // Taken from the state because MontaFiltroCheques does not put the person type in the filter.
  campos.tipoPessoa = estado.tipoPessoa;
  return campos;
}

REG_ESTADO_FILTRO_CHEQUES MontaEstadoFiltroCheques(const REG_FILTRO_CHEQUES& filtro, BYTE primeiro, BYTE segundo,
                                                   BYTE tipoPessoa)
{
  REG_ESTADO_FILTRO_CHEQUES estado{};
  estado.filtro = filtro;
  estado.primeiroAgrupamento = primeiro;
  estado.segundoAgrupamento = segundo;
  estado.tipoPessoa = tipoPessoa;
  return estado;
}

std::optional<REG_ESTADO_FILTRO_CHEQUES> EstadoDosBytes(std::span<const BYTE> bytes)
{
  // The exact size is required before the raw copy; a state saved with another layout size is
  // dropped rather than half read.
  if (bytes.size() != sizeof(REG_ESTADO_FILTRO_CHEQUES)) return std::nullopt;
  REG_ESTADO_FILTRO_CHEQUES estado{};
  std::memcpy(&estado, bytes.data(), sizeof estado);
  return estado;
}

std::optional<REG_ESTADO_FILTRO_CHEQUES> LeEstadoFiltroCheques()
{
  const CWinApp* const aplicacao = AfxGetApp();
  BYTE* dados = nullptr;
  UINT tamanho = 0;
  if (aplicacao == nullptr || !aplicacao->GetProfileBinary(SECAO, VALOR, &dados, &tamanho)) return std::nullopt;
  // GetProfileBinary allocates the buffer with new[] and leaves it to the caller. Taking ownership
  // here frees it whether or not the size is accepted.
  const std::unique_ptr<BYTE[]> posse(dados);
  return EstadoDosBytes(std::span<const BYTE>(dados, tamanho));
}

void GravaEstadoFiltroCheques(const REG_ESTADO_FILTRO_CHEQUES& estado)
{
  // Without an application object nothing is saved.
  if (CWinApp* const aplicacao = AfxGetApp())
    aplicacao->WriteProfileBinary(SECAO, VALOR, reinterpret_cast<const BYTE*>(&estado), sizeof estado);
}
