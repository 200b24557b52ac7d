// The accounting-integration server over the store: the header and lines of
// an accounting grid. A grid that does not exist (or a store without
// grids) answers S_FALSE with the header zeroed and no lines; a grid of
// more lines than the caller has room for gives the first ones.
//
//   IQVIntegracao* integracao = new ServidorIntegracao;
//   integracao->InicializaIntegracao(empresa, 1, 0);
//   integracao->LeGrade(codigo, &cabecalho, MAXIMO_LINHAS_GRADE, &quantidade, linhas);
//   integracao->Release();
#pragma once

#include <optional>
#include <string_view>

#include "com/ObjetoCom.h"
#include "servers/SessaoServidor.h"
#include "servers/interfaces/IQVIntegracao.h"

inline constexpr std::string_view SERVIDOR_INTEGRACAO = "Integracao";

class ServidorIntegracao final : public ObjetoCom<ServidorIntegracao, IQVIntegracao> {
 public:
  ServidorIntegracao();
  static const IID& IidInterface() { return IID_IQVIntegracao; }

  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override;
  // The same; valid without Inicializa before it.
  HRESULT InicializaIntegracao(BSTR empresa, WORD usuario, LONG sessao) override;
  HRESULT LeGrade(WORD grade, _REG_HEADER_GRADE_ps* cabecalho, LONG maximoLinhas, WORD* quantidadeLinhas,
                  _REG_GRADE_CONTABILIZACAO_ps* linhas) override;

 private:
  SessaoServidor sessao_;
  std::optional<bool> temGrades_;  // looked for once per object
};
