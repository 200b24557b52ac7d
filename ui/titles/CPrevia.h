// CPrevia: what the marked settlements will do to each bank account, one
// posting per account: today's balance (from the treasury server), the sum
// paid or received through it, the balance that results, the account's
// special limit and the sum dated in the future. Kind of operation 3 pays
// (net values of payables, the balance goes down), 5 receives (the balance
// goes up); any other kind takes receivables' net values and lowers the
// balance.
//
// A run starts from no postings. When an account cannot be read, or the
// treasury server cannot give the balances, the run is reported and leaves
// no postings: a preview never shows partial figures as if complete.
//
//   CPrevia previa;
//   previa.Inicializa("EMPRESA", usuario, sessao, 3);
//   previa.SetListaBaixas(quantidade, baixas);
//   previa.GeraPrevia(0);
//   unsigned short quantas = 0;
//   REG_PREVIA* lancamentos = nullptr;
//   previa.GetListaPrevia(quantas, lancamentos);   // in the class library's map order
//   delete[] lancamentos;
#pragma once

#include <cstddef>
#include <vector>

#include "davrelio/CConexaoBanco.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "ui/controls/MapaOrdemMfc.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

#pragma pack(push, 2)
// One posting: a bank account and what the settlements do to it (82 bytes).
struct REG_PREVIA {
  WORD conta;              // 0 the settlements' bank account
  CY saldoInicial;         // 2 "Saldo Inicial": today's balance
  CY valorBaixas;          // 10 "Pagamento"/"Recebimento": net values not dated in the future
  CY saldoAtual;           // 18 "Saldo Atual"
  CY limiteEspecial;       // 26 "Lim.Especial"
  CY agendadoFuturo;       // 34 "Agend.Futuros": net values dated in the future
  LONG quantidadeBaixas;   // 42 "Qtd.Tít.Marcados"
  char numeroConta[16];    // 46 "Conta"
  char nomeBanco[20];      // 62 "Banco"
};
#pragma pack(pop)
static_assert(sizeof(REG_PREVIA) == 82);
static_assert(offsetof(REG_PREVIA, saldoInicial) == 2 && offsetof(REG_PREVIA, valorBaixas) == 10);
static_assert(offsetof(REG_PREVIA, saldoAtual) == 18 && offsetof(REG_PREVIA, limiteEspecial) == 26);
static_assert(offsetof(REG_PREVIA, agendadoFuturo) == 34 && offsetof(REG_PREVIA, quantidadeBaixas) == 42);
static_assert(offsetof(REG_PREVIA, numeroConta) == 46 && offsetof(REG_PREVIA, nomeBanco) == 62);

class CPrevia {
public:
  // Where failures are reported.
  static constexpr char FONTE[] = "Previa";
  static constexpr DWORD SEVERIDADE = 201;
  static constexpr DWORD ERRO_CRIACAO_TESOURARIA = 275352;
  static constexpr DWORD ERRO_INICIALIZACAO_TESOURARIA = 275361;
  static constexpr DWORD ERRO_BUSCA_SALDO = 275344;
  static constexpr unsigned short OPERACAO_PAGAMENTO = 3;
  static constexpr unsigned short OPERACAO_RECEBIMENTO = 5;

  CPrevia() = default;
  virtual ~CPrevia() = default;
  CPrevia(const CPrevia&) = delete;
  CPrevia& operator=(const CPrevia&) = delete;

  // A changed context drops the settlements and postings held. The company
  // keeps its first 23 characters.
  void Inicializa(const char* empresa, unsigned short usuario, LONG sessao, unsigned short tipoOperacao);
  void SetListaBaixas(unsigned short quantidade, const tagREG_BAIXAPS* baixas);
  // Builds the postings of the settlements held; the int is the callers'
  // and has no effect. 0, or the failure that left no postings.
  HRESULT GeraPrevia(int);
  // A new array of the postings (the caller frees it with delete[]); 0 and
  // null when there are none.
  void GetListaPrevia(unsigned short& quantidade, REG_PREVIA*& lancamentos) const;

  unsigned short GetTipoOperacao() const { return m_tipoOperacao; }
  const char* GetEmpresa() const { return m_empresa; }

private:
  // Step 1: a posting per account of the settlements, from its bank record.
  HRESULT MontaContas(CString& listaContas);
  // Step 3: the opening balances from the treasury server.
  HRESULT BuscaSaldos(WORD hoje, const CString& listaContas);
  // Step 4: the settlements' net values.
  void SomaBaixas(WORD hoje);

  char m_empresa[24] = {};
  LONG m_sessao = 0;
  DWORD m_tipoOperacao = 0;
  unsigned short m_usuario = 0;
  CConexaoBanco m_bancos;
  std::vector<tagREG_BAIXAPS> m_baixas;
  MapaOrdemMfc<WORD, REG_PREVIA> m_lancamentos;
};
