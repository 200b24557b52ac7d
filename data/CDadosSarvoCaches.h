// CachesSarvo: the thirteen record caches of CDadosSarvo, each keyed by the
// record's code, and the 88-byte person summary that one of them keeps.
// A record enters a cache after a successful server read and stays until the
// cache is emptied (a new session context, a new initialisation of its
// server, Finaliza).
//
//   CachesSarvo caches;
//   caches.filiais.SetAt(1, filial);
//   caches.EsvaziaComContexto();   // the eleven caches a new context empties
#pragma once

#include <cstddef>

#include "servers/interfaces/QVCFRT.h"
#include "mfc/CMap.h"
#include "servers/interfaces/RegistrosContasBancarias.h"
#include "servers/interfaces/RegistrosDocumento.h"
#include "servers/interfaces/RegistrosFilial.h"
#include "servers/interfaces/RegistrosHistorico.h"
#include "servers/interfaces/RegistrosIntegracao.h"
#include "servers/interfaces/RegistrosPlano.h"
#include "servers/interfaces/RegistrosPortador.h"
#include "servers/interfaces/RegistrosTipoCobranca.h"
#include "servers/interfaces/RegistrosVeiculo.h"
#include "servers/interfaces/RegistrosVencimento.h"
#include "win32/WinTypes.h"

#pragma pack(push, 2)

// Summary of a customer, supplier or salesman (88 bytes).
struct RESUMO_PESSOA {
  WORD numero;                 // 0
  WORD valor2;                 // 2
  WORD valor4;                 // 4
  LONG valor6;                 // 6
  LONG valor10;                // 10
  char nome[52];               // 14
  char texto66[12];            // 66
  char texto78[6];             // 78
  BYTE flag84;                 // 84
  BYTE flag85;                 // 85
  char tipo;                   // 86 the kind letter as asked
  BYTE flag87;                 // 87
};

#pragma pack(pop)

static_assert(sizeof(RESUMO_PESSOA) == 88);
static_assert(offsetof(RESUMO_PESSOA, valor6) == 6);
static_assert(offsetof(RESUMO_PESSOA, nome) == 14);
static_assert(offsetof(RESUMO_PESSOA, texto66) == 66);
static_assert(offsetof(RESUMO_PESSOA, texto78) == 78);
static_assert(offsetof(RESUMO_PESSOA, tipo) == 86);

// A cache: hash table of 17 entries, blocks of 10.
template <class Chave, class Registro>
class CacheSarvo : public CMap<Chave, Chave, Registro, const Registro&> {
 public:
  CacheSarvo() : CMap<Chave, Chave, Registro, const Registro&>(10) { this->InitHashTable(17); }
};

struct CachesSarvo {
  CacheSarvo<WORD, REG_FILIAL> filiais;
  CacheSarvo<WORD, REG_PORTADOR> portadores;
  CacheSarvo<WORD, _REG_BANCO_ps> contasBancarias;
  CacheSarvo<WORD, _REG_DOCUMENTOPS> tiposCobranca;
  CacheSarvo<WORD, tagREG_VENCIMENTOPS> vencimentos;
  CacheSarvo<WORD, _REG_HEADER_GRADE_ps> gradesContabeis;
  CacheSarvo<LONG, _RegContaPS> contasContabeis;
  CacheSarvo<LONG, _RegContaPS> contasGerenciais;
  CacheSarvo<DWORD, tagREG_CADDOCPS> documentos;
  CacheSarvo<DWORD, RESUMO_PESSOA> resumosPessoa;
  CacheSarvo<DWORD, QVCFRT> cfrt;
  CacheSarvo<LONG, REG_HISTORICO> historicos;
  CacheSarvo<WORD, REG_VEICULO> veiculos;

  // Empties every cache but the due-date conditions and the accounting
  // grids, which their servers' next initialisation empties.
  void EsvaziaComContexto()
  {
    filiais.RemoveAll();
    portadores.RemoveAll();
    contasBancarias.RemoveAll();
    tiposCobranca.RemoveAll();
    contasContabeis.RemoveAll();
    contasGerenciais.RemoveAll();
    documentos.RemoveAll();
    resumosPessoa.RemoveAll();
    cfrt.RemoveAll();
    historicos.RemoveAll();
    veiculos.RemoveAll();
  }
};
