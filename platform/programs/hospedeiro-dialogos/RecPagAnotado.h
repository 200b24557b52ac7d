// The receivables/payables server as the host hands it to a dialog: every
// file piece goes on to the real server, and the host learns the names the
// files were stored under, to fetch them back.
//
//   RecPagAnotado anotado(servidor);
//   dlg.SetPonteiroRecPag(&anotado);
//   for (const std::string& nome : anotado.Arquivos()) ...
#pragma once

#include <string>
#include <vector>

#include "servers/interfaces/RecPagSemServicos.h"

class RecPagAnotado : public RecPagSemServicos {
public:
  explicit RecPagAnotado(IQVZR_RecPag* servidor) : m_servidor(servidor) {}

  // Lives on the host's stack: the counts do not end it.
  HRESULT QueryInterface(REFIID iid, void** objeto) override { return m_servidor->QueryInterface(iid, objeto); }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GravaArquivo(LONG zero, BSTR nome, VARIANT bytes) override;

  // The names of the files handed over, in order, once each; and the pieces.
  const std::vector<std::string>& Arquivos() const { return m_arquivos; }
  const std::vector<std::size_t>& Pecas() const { return m_pecas; }

private:
  IQVZR_RecPag* m_servidor;
  std::vector<std::string> m_arquivos;
  std::vector<std::size_t> m_pecas;
};
