// The indices server over the store: selects an index by name and answers
// its first date, its count of daily quotes and the quotes of a period.
//
// Per object it keeps the selected index (each caller has its own object
// and uses it from one thread). With no initialisation call of its own, the
// first selection opens the store (logged as "Inicializa"); the reads
// answer E_UNEXPECTED before an index is selected.
//
//   IQVIndices* servidor = new ServidorIndices;
//   servidor->SelecionaIndice(nome);
//   servidor->Release();
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "com/ObjetoCom.h"
#include "servers/SessaoServidor.h"
#include "servers/indices/ArmazemIndices.h"
#include "servers/interfaces/IQVIndices.h"

inline constexpr std::string_view SERVIDOR_INDICES = "Indices";

class ServidorIndices final : public ObjetoCom<ServidorIndices, IQVIndices> {
 public:
  ServidorIndices();
  static const IID& IidInterface() { return IID_IQVIndices; }

  HRESULT SelecionaIndice(BSTR nome) override;
  HRESULT BuscaPrimeiraData(WORD* data) override;
  HRESULT BuscaQuantidade(LONG* quantidade) override;
  HRESULT BuscaCotacoes(WORD* primeira, WORD* ultima, CY* cotacoes) override;

 private:
  SessaoServidor sessao_;
  bool aberto_ = false;
  std::string nome_;
  std::optional<ArmazemIndices::Periodo> periodo_;
};
