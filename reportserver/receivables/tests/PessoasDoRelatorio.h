// Test support of the customer ranking and the statement of settled
// invoices: register entries with their address and categories, a request
// that owns its texts, and the texts a report's lines hold.
//
//   { FixtureCadastro f(caminho, EMPRESA_TESTE); Pessoa(f, {110, "C110", "Alfa", CLIENTE}); }
//   PedidoRelatorio pedido(20, "ranking.txt");
//   ... TextosDasLinhas(*relatorio.Modelo(), {101, 102}) ...
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "brastiel/ModeloRelatorio.h"
#include "com/OleAuto.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "servers/interfaces/RegistrosCadastro.h"
#include "servers/interfaces/RegistrosPlano.h"
#include "servers/store/TextoCampo.h"
#include "win32/CodePage.h"

inline constexpr char EMPRESA_RELATORIO[] = "EMP01";

// One entry of the register: account `conta` of the plan, its person.
struct PessoaDeTeste {
  LONG conta;
  const char* codigo;  // code text (262)
  const char* nome;
  int flagConta = FLAG_CONTA_CLIENTE;
  BYTE tipoCadastro = CFRT_TIPO_CLIENTE;
  LONG municipio = 0;
  const char* nomeMunicipio = "";
  const char* uf = "";
  const char* nomeEstado = "";
  WORD categorias[3] = {0, 0, 0};
};

inline void Pessoa(FixtureCadastro& fixture, const PessoaDeTeste& dados)
{
  _RegContaPS conta = NovaConta(dados.conta, "1.1", dados.nome, CONTA_ANALITICA);
  conta.flags[dados.flagConta] = 'S';
  conta.codigoCadastro = dados.conta + 1000;
  PoeTexto(conta.codigo, dados.codigo);
  fixture.Conta(PLANO_CONTABIL, conta);
  PessoaCadastro pessoa;
  pessoa.principal.tipo = dados.tipoCadastro;
  for (int i = 0; i < 3; ++i)
    pessoa.principal.valores266[2 + i] = dados.categorias[i];
  pessoa.endereco.situacao = CFRT_ENDERECO_NACIONAL;
  pessoa.endereco.valor16 = dados.municipio;
  PoeTexto(pessoa.endereco.texto234, dados.nomeMunicipio);
  PoeTexto(pessoa.endereco.texto352, dados.uf);
  PoeTexto(pessoa.endereco.texto306, dados.nomeEstado);
  fixture.Pessoa(conta.codigoCadastro, pessoa);
}

// A request of a report code with its output file, company and company name;
// frees its texts.
struct PedidoRelatorio {
  PedidoRelatorio(BYTE codigoRelatorio, std::u16string_view arquivo)
  {
    reg.cCodigoRelatorio = codigoRelatorio;
    reg.iUsuario = 3;
    reg.lNumeroSessao = 77;
    reg.bsArquivo.Guarda(SysAllocStringLen(arquivo.data(), static_cast<UINT>(arquivo.size())));
    reg.bsRazaoSocial.Guarda(SysAllocString(u"Empresa Ltda"));
    reg.bsEmpresa.Guarda(SysAllocString(u"EMP01"));
  }
  ~PedidoRelatorio() { LiberaTextos(reg); }
  PedidoRelatorio(const PedidoRelatorio&) = delete;
  PedidoRelatorio& operator=(const PedidoRelatorio&) = delete;

  REG_VEDROLPS reg{};
};

// The texts of the given fields on each data line of the report, in order
// ("" where a line has no such cell).
inline std::vector<std::vector<std::string>> TextosDasLinhas(const ModeloRelatorio& modelo,
                                                            std::initializer_list<WORD> campos)
{
  std::vector<std::vector<std::string>> linhas;
  for (std::size_t i = 0; i < modelo.Linhas().size(); ++i) {
    if (modelo.Linhas()[i].tipo != TipoLinha::Dados)
      continue;
    std::vector<std::string> textos;
    for (WORD campo : campos) {
      const std::optional<CelulaRelatorio> celula = modelo.Celula(i, campo);
      textos.push_back(celula ? std::string(celula->bytes.substr(0, celula->bytes.find('\0'))) : std::string());
    }
    linhas.push_back(std::move(textos));
  }
  return linhas;
}
