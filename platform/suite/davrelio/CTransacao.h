// CTransacao: the transaction kinds of the suite's connection library, as
// 56-byte REG_TRANSACAO records (code at 0, description at 2). The kinds are
// an in-memory table of the process, set by DefineTabela (empty until then).
//
//   CTransacao::DefineTabela({MontaTransacao(1, "Pagamento de Títulos")});
//   REG_TRANSACAO transacao;
//   if (CTransacao().GetTransacao(1, transacao)) nome = transacao.descricao;
#pragma once

#include <cstddef>
#include <vector>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

#pragma pack(push, 1)
struct REG_TRANSACAO {
  WORD codigo;
  char descricao[54];  // zero-terminated
};
#pragma pack(pop)
static_assert(sizeof(REG_TRANSACAO) == 56);
static_assert(offsetof(REG_TRANSACAO, descricao) == 2);

// A record with the description cut to 53 characters.
REG_TRANSACAO MontaTransacao(WORD codigo, const char* descricao);

class CTransacao {
 public:
  // Replaces the process's table (records in the order given).
  static void DefineTabela(std::vector<REG_TRANSACAO> transacoes);

  // The number of kinds (at most 65535 are seen).
  WORD GetQtdeTransacoes() const;
  // Copies the first kinds, at most `quantidade`, into `destino`; the
  // number copied.
  WORD GetTransacoes(WORD quantidade, REG_TRANSACAO* destino) const;
  // The kind of that code / of that description (bytes compared exactly);
  // FALSE and a zeroed record when there is none.
  BOOL GetTransacao(WORD codigo, REG_TRANSACAO& transacao) const;
  BOOL GetTransacaoPelaDescricao(const CString& descricao, REG_TRANSACAO& transacao) const;
};
