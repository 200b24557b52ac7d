// The plan-of-accounts server over the store: one plan per object, the
// accounting plan or the management plan as its Inicializa says; accounts by
// number, by text and by classification, numbers for new accounts, writes,
// the parameters, selections and lists. Slots no caller of this build needs
// answer E_NOTIMPL.
//
// Lists (slot 20): bit i of the mask stands for flag i of the account
// (RegistrosPlano.h), so 4 selects the customers' accounts, 8 the
// suppliers'; an account answers when any flag of the mask is 'S' and its
// type is one of the text's letters ("AS": analytic and synthetic). A mask
// of 0 selects by type only. The numbers are the accounts' numbers, the key
// CDadosCFRT::LeCFRT reads a register entry by.
//
// Per object it keeps the plan and the selection of the last slot-14 count
// (each caller has its own object and uses it from one thread). A single
// account that does not exist answers S_FALSE. Accounts asked one by one in
// number order (a report reading every person of the register) are read
// ahead in blocks (LidosEmOrdem), each answer exactly the store's read of
// that number.
//
//   IQVPQ_Plano* plano = new ServidorPlano;
//   REG_INICIALIZA_PS sessao{};
//   std::memcpy(sessao.empresa, "EMPRESA", 7);
//   sessao.tipo = PLANO_CONTABIL;
//   plano->Inicializa(sessao);
//   plano->Le(12, &conta);
//   plano->Release();
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "servers/interfaces/IQVPQ_Plano.h"
#include "com/ObjetoCom.h"
#include "servers/SessaoServidor.h"
#include "servers/store/LidosEmOrdem.h"

inline constexpr std::string_view SERVIDOR_PLANO = "Plano";

class ArmazemPlano;

class ServidorPlano final : public ObjetoCom<ServidorPlano, IQVPQ_Plano> {
 public:
  ServidorPlano();
  static const IID& IidInterface() { return IID_IQVPQ_Plano; }

  HRESULT Inicializa(REG_INICIALIZA_PS sessao) override;
  HRESULT Le(LONG conta, _RegContaPS* registro) override;
  HRESULT Grava(LONG conta, _RegContaPS registro, LONG* numero) override;
  HRESULT BuscaParametros(REG_PARAMETROS_PLANO* parametros) override;
  HRESULT BuscaNumeroConta(BSTR classificacao, LONG* numero) override;
  HRESULT BuscaContaSuperior(BSTR classificacao, LONG* numero) override;
  HRESULT BuscaQuantidadeContas(LONG* quantidade) override;
  HRESULT BuscaQuantidadeSelecao(BSTR selecao, LONG numero, LONG* quantidade) override;
  HRESULT BuscaChavesSelecao(LONG quantidade, REG_SELECAO_PLANO* entradas) override;
  HRESULT BuscaContaTexto(BSTR texto, LONG* numero, _RegContaPS* registro) override;
  HRESULT BuscaListaContas(LONG mascara, BSTR tipos, BLOCO_LISTA<LONG>** bloco) override;
  HRESULT BuscaNumeroContaSintetica(BSTR classificacao, LONG* numero) override;
  HRESULT ConfirmaClassificacao(BSTR classificacao, LONG* confirmada) override;  // ServidorPlanoFluxo.cpp
  HRESULT BuscaNomeAlternativo(LONG conta, char* nome) override;  // ServidorPlanoFluxo.cpp
  HRESULT Configura(LONG valor1, LONG valor2) override;
  HRESULT Reinicia() override;

 private:
  ArmazemPlano Plano() const;
  // The number of the account of that classification, else a new one.
  HRESULT NumeroParaConta(std::string_view metodo, BSTR classificacao, LONG* numero);

  SessaoServidor sessao_;
  char plano_ = PLANO_CONTABIL;
  std::vector<LONG> selecao_;
  // Reports often ask accounts out of number order: the blocks start small.
  static constexpr std::size_t PRIMEIRO_BLOCO = 16;
  static constexpr std::size_t CONTAS_POR_BLOCO = 256;
  // Of the plan of the last Inicializa: made anew by each.
  std::optional<LidosEmOrdem<LONG, _RegContaPS>> contas_{std::in_place, PRIMEIRO_BLOCO, CONTAS_POR_BLOCO};
};
