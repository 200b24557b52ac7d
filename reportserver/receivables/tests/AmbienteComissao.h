// Test support of the commission reports: the register listing's private
// environment (registry with the reports folder, fixed clock, layouts
// folder, fresh store, leak check) and a small company: a master record
// with the year 2026 as its period, two customers, two representatives
// (a legal person with its address, fax, contact and a 15 % income-tax
// rate; a natural person without a street number), receivable titles with
// commission entries and settlements in March 2026, and the commercial
// invoice behind one title.
//
//   class MeuTeste : public AmbienteComissao {};
//   TEST_F(MeuTeste, Algo) { EmpresaPequena(); PedidoComissao pedido(5, u"comissao.tmp"); ... }
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/CodigoMensal.h"
#include "framework/Datas.h"
#include "reportserver/receivables/CRelComissaoRegistros.h"
#include "reportserver/receivables/tests/AmbienteCadastroCFRT.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureComercial.h"
#include "servers/fixtures/FixtureRecPagMestre.h"

inline constexpr LONG REP_ANA = 500;
inline constexpr LONG REP_BRUNO = 510;
inline constexpr LONG CLI_ALFA = 110;
inline constexpr LONG CLI_BETA = 120;
inline constexpr BYTE MODULO_NOTA_FISCAL = 5;
inline constexpr BYTE MODULO_PEDIDO = 23;

inline WORD Dia(WORD dia, WORD mes, WORD ano = 2026) { return DataCompacta(dia, mes, ano); }

// Amounts in CY units from reais with two decimals: Reais(12.5) is 12,50.
inline LONGLONG Reais(double valor) { return static_cast<LONGLONG>(valor * 10000.0 + (valor < 0 ? -0.5 : 0.5)); }

// A commission entry in the title layout.
inline tagREG_RECPAGPS NovaComissao(LONG representante, char tipo, double valor, char marca = 'N',
                                    double deducao = 0, LONG percentual = 0)
{
  tagREG_RECPAGPS comissao{};
  comissao.clienteFornecedor = representante;
  comissao.valorTitulo.int64 = Reais(valor);
  comissao.valorBaixado.int64 = Reais(deducao);
  PoeCampo<LONG>(&comissao, COMISSAO_PERCENTUAL, percentual);
  PoeCampo<char>(&comissao, COMISSAO_MARCA, marca);
  PoeCampo<char>(&comissao, COMISSAO_TIPO, tipo);
  return comissao;
}

inline tagREG_BAIXAPS NovaBaixa(WORD data, double valor, double devolucao = 0, double abatimento = 0,
                                WORD segundaData = 0)
{
  tagREG_BAIXAPS baixa{};
  baixa.dataBaixa = data;
  baixa.valorPrincipal.int64 = Reais(valor);
  baixa.devolucoes.int64 = Reais(devolucao);
  baixa.abatimentos.int64 = Reais(abatimento);
  baixa.disponibilidade = segundaData;
  return baixa;
}

// A receivable title of a customer with its settlements and commissions.
struct TituloComissao {
  LONG numero;
  LONG cliente;
  WORD emissao;
  WORD vencimento;
  double valor;
  const char* documento;
  std::initializer_list<tagREG_BAIXAPS> baixas;
  std::initializer_list<tagREG_RECPAGPS> comissoes;
  LONG origem = 0;        // monthly code of the origin document
  BYTE moduloOrigem = 0;
  BYTE regraVencimento = 0;  // byte 457
  WORD ultimaBaixa = 0;      // the date at 252
};

inline tagREG_RECPAGPS GravaTitulo(Fixture& fixture, const TituloComissao& dados)
{
  tagREG_RECPAGPS titulo = NovoTitulo(dados.numero, 'R', dados.emissao, Reais(dados.valor));
  titulo.vencimento = dados.vencimento;
  titulo.clienteFornecedor = dados.cliente;
  titulo.temComissoes = 'S';
  titulo.referencia266 = dados.origem;
  titulo.marcaNaoCopiada = dados.moduloOrigem;
  titulo.estadoCalculo = dados.regraVencimento;
  PoeCampo<WORD>(&titulo, TITULO_DATA_252, dados.ultimaBaixa);
  PoeTexto(titulo.numeroTitulo, dados.documento);
  for (const tagREG_BAIXAPS& baixa : dados.baixas) {
    titulo.valorBaixado.int64 += baixa.valorPrincipal.int64 + baixa.devolucoes.int64 + baixa.abatimentos.int64;
    ++titulo.quantidadeBaixas;
  }
  fixture.Titulo(titulo);
  for (const tagREG_BAIXAPS& baixa : dados.baixas)
    fixture.Baixa(titulo, baixa);
  for (const tagREG_RECPAGPS& comissao : dados.comissoes)
    fixture.Comissao(titulo, comissao);
  return titulo;
}

// The request of a commission report; frees its texts.
struct PedidoComissao {
  PedidoComissao(BYTE codigo, std::u16string_view arquivo, std::u16string_view contas = u"")
  {
    reg.cCodigoRelatorio = codigo;
    reg.iUsuario = 3;
    reg.lNumeroSessao = 77;
    reg.iDataInicial = Dia(1, 3);
    reg.iDataFinal = Dia(31, 3);
    reg.bsEmpresa.Guarda(SysAllocString(u"EMP01"));
    reg.bsRazaoSocial.Guarda(SysAllocString(u"Empresa Ltda"));
    reg.bsArquivo.Guarda(SysAllocStringLen(arquivo.data(), static_cast<UINT>(arquivo.size())));
    reg.bsContas.Guarda(SysAllocStringLen(contas.data(), static_cast<UINT>(contas.size())));
  }
  ~PedidoComissao() { LiberaTextos(reg); }
  PedidoComissao(const PedidoComissao&) = delete;
  PedidoComissao& operator=(const PedidoComissao&) = delete;

  REG_VEDROLPS reg{};
};

class AmbienteComissao : public AmbienteCadastroCFRT {
 protected:
  // The monthly code of invoice 123 of 03/26, behind title 1.
  static LONG NotaAlfa() { return static_cast<LONG>(MontaCodigoMensal(MontaMesAno(3, 2026), 123)); }

  void Mestre(char regraRecebimento = 'B') const
  {
    REG_MESTRE_RECPAGPS mestre{};
    PoeCampo<WORD>(&mestre, MESTRE_PRIMEIRO_MES, MontaMesAno(1, 2026));
    PoeCampo<WORD>(&mestre, MESTRE_ULTIMO_MES, MontaMesAno(12, 2026));
    mestre.bytes[MESTRE_DATAS_QUATRO_DIGITOS] = 2;
    mestre.bytes[MESTRE_REGRA_RECEBIMENTO] = static_cast<BYTE>(regraRecebimento);
    FixtureRecPagMestre(Caminho(), EMPRESA_TESTE).Mestre(mestre);
  }

  void Cadastro() const
  {
    FixtureCadastro fixture(Caminho(), EMPRESA_TESTE);
    fixture.Parametros(PLANO_CONTABIL, REG_PARAMETROS_PLANO{});
    Cliente(fixture, CLI_ALFA, "C110", "Alfa Comércio");
    Cliente(fixture, CLI_BETA, "C120", "Beta Ltda");

    PessoaCadastro ana;
    ana.principal.tipo = CFRT_TIPO_REPRESENTANTE;
    ana.principal.byte95 = 'N';
    PoeTexto(ana.principal.contato, "Carlos Souza");
    ana.endereco.numero = 120;
    PoeTexto(ana.endereco.logradouro, "Rua das Flores");
    PoeTexto(ana.endereco.complemento, "Sala 3");
    PoeTexto(ana.endereco.bairro, "Centro");
    std::memcpy(ana.endereco.fax, "55551234", 8);
    std::memcpy(ana.endereco.dddFax, "11", 2);
    ana.registro23.percentual22 = 1500;
    Representante(fixture, REP_ANA, "R500", "Ana Representações", "12.345.678/0001-90", ana);

    PessoaCadastro bruno;
    bruno.principal.tipo = CFRT_TIPO_REPRESENTANTE | CFRT_PESSOA_FISICA;
    PoeTexto(bruno.endereco.logradouro, "Estrada Velha");
    PoeTexto(bruno.endereco.bairro, "Rural");
    bruno.endereco.situacao = CFRT_ENDERECO_SEM_NUMERO;
    Representante(fixture, REP_BRUNO, "R510", "Bruno Vendas", "123.456.789-09", bruno);
  }

  // The titles of March 2026 and the invoice behind title 1.
  void Titulos() const
  {
    {
      Fixture fixture(Caminho(), EMPRESA_TESTE);
      // Issued in the period, invoicing commission, not settled.
      GravaTitulo(fixture, {1, CLI_ALFA, Dia(5, 3), Dia(5, 4), 1000, "NF-123/1", {},
                            {NovaComissao(REP_ANA, COMISSAO_FATURAMENTO, 50)}, NotaAlfa(), MODULO_NOTA_FISCAL});
      // Issued before the period, 400,00 of 1.000,00 received in it.
      GravaTitulo(fixture, {2, CLI_BETA, Dia(10, 1), Dia(10, 2), 1000, "DP-77", {NovaBaixa(Dia(15, 3), 400)},
                            {NovaComissao(REP_ANA, COMISSAO_RECEBIMENTO, 50)}});
      // Two settlements in the period, one with a return; both kinds, two
      // representatives, a stored percentage and a deduction.
      GravaTitulo(fixture, {3, CLI_ALFA, Dia(12, 3), Dia(12, 4), 2000, "NF-130/2",
                            {NovaBaixa(Dia(20, 3), 1000, 100, 0, Dia(21, 3)), NovaBaixa(Dia(25, 3), 500)},
                            {NovaComissao(REP_ANA, COMISSAO_FATURAMENTO, 110, 'N', 10, 55000),
                             NovaComissao(REP_BRUNO, COMISSAO_RECEBIMENTO, 60, 'S')}});
      // Settled after the period: nothing for anyone.
      GravaTitulo(fixture, {4, CLI_BETA, Dia(1, 2), Dia(1, 3), 300, "DP-80", {NovaBaixa(Dia(2, 4), 300)},
                            {NovaComissao(REP_BRUNO, COMISSAO_RECEBIMENTO, 15)}});
    }
    FixtureComercial comercial(Caminho(), EMPRESA_TESTE);
    comercial.Documento(NotaAlfa(), Reais(1000), 123, Dia(5, 3), 1,
                        {static_cast<LONG>(MontaCodigoMensal(MontaMesAno(2, 2026), 45)),
                         static_cast<LONG>(MontaCodigoMensal(MontaMesAno(2, 2026), 46))});
  }

  void EmpresaPequena() const
  {
    Mestre();
    Cadastro();
    Titulos();
  }

  std::string ArquivoRelatorio(const std::string& nome) const { return m_pasta.LeArquivo("c/Relatorios/" + nome); }
  bool ExisteRelatorio(const std::string& nome) const { return m_pasta.Existe("c/Relatorios/" + nome); }

 private:
  static void Cliente(FixtureCadastro& fixture, LONG numero, const char* codigo, const char* nome)
  {
    _RegContaPS conta = ContaDePessoa(numero, "1.1.01", nome, CLIENTE);
    PoeTexto(conta.codigo, codigo);
    fixture.Conta(PLANO_CONTABIL, conta);
    PessoaCadastro pessoa;
    pessoa.principal.tipo = CFRT_TIPO_CLIENTE;
    fixture.Pessoa(conta.codigoCadastro, pessoa);
  }

  static void Representante(FixtureCadastro& fixture, LONG numero, const char* codigo, const char* nome,
                            const char* documento, const PessoaCadastro& pessoa)
  {
    _RegContaPS conta = NovaConta(numero, "3.1.01", nome, CONTA_ANALITICA);
    conta.codigoCadastro = numero + 1000;
    PoeTexto(conta.codigo, codigo);
    PoeTexto(conta.documento, documento);
    fixture.Conta(PLANO_CONTABIL, conta);
    fixture.Pessoa(conta.codigoCadastro, pessoa);
  }
};
