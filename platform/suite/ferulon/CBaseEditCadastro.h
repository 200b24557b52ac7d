// CBaseEditCadastro: what the suite's register edits (branch, account,
// history, document type, bearer, accounting grid) share over the
// lookup-edit base. The user types an item's code; leaving the field finds
// it in the register (Existe), the companion label shows its name, and an
// unknown code shows the register's message and stays to be validated. F4
// or the query button lists the register's items (the query list's columns
// are the register's) and the chosen one becomes current. The program sets
// and reads the current item by its key (DefinePosicao, LePosicao).
//
// A derived edit says how to read one item by key and by typed code, how to
// list them, how the list looks and what to tell of an unknown code. Read
// failures are reported through QVTrataErro2 under the edit's source name
// and count as "not found".
#pragma once

#include <optional>
#include <vector>

#include "ferulon/CBaseEditExPQ.h"
#include "win32/HResult.h"

// An item of a register as the edit shows it.
struct ItemCadastro {
  LONG chave = 0;
  CString codigo;                // the text the user types
  CString nome;                  // the companion label
  std::vector<CString> colunas;  // one text per column of the query list
};

class CBaseEditCadastro : public CBaseEditExPQ {
public:
  BOOL Existe(CString* texto) override;
  CString GetStaticText() override;
  void MandaMensagem() override;
  void OnConsulta(CConsulta* consulta) override;
  // True at once for a validated text; otherwise the base's validation.
  BOOL ValidaValor() override;
  bool Inicializa(const char* empresa, WORD usuario, LONG sessao) override;

  // The current item's name; empty when the text holds none.
  CString GetNome();

  // Row callback of the query list: the columns of the listed item with
  // the key.
  static void F4(LPARAM usuario, WORD operacao, LONG chave, WORD colunas, CString* textos);

protected:
  // Key 0 empties the field (LIMPO) and succeeds; an unknown key empties it
  // and fails; a known one becomes current (VALIDADO) with its code as text.
  bool DefinePosicao(LONG chave);
  // The current item's key. False (and 0) before Inicializa and while the
  // typed text is not validated; a text the program left (LIMPO) is
  // validated now.
  bool LePosicao(LONG& chave);
  // The current item, valid after a successful LePosicao or in VALIDADO.
  const ItemCadastro* Atual() const { return m_atual ? &*m_atual : nullptr; }

  // S_OK and the item; S_FALSE when there is none; a failure of the read.
  virtual HRESULT LePorChave(LONG chave, ItemCadastro& item) = 0;
  virtual HRESULT LePorCodigo(const CString& codigo, ItemCadastro& item) = 0;
  virtual HRESULT Lista(std::vector<ItemCadastro>& itens) = 0;
  // Columns, title and id of the query list.
  virtual void DescreveConsulta(CConsulta& consulta) = 0;
  virtual const char* MensagemInexistente() const = 0;
  virtual const char* Fonte() const = 0;

private:
  // Reports a failed read; true when `resultado` is S_OK.
  bool Achou(HRESULT resultado, int linha);

  std::optional<ItemCadastro> m_atual;
  std::vector<ItemCadastro> m_listados;
};
