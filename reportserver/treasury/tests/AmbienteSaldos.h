// Test support of the bank-balance reports: a private registry with the
// reports folder, a clock fixed on 15/04/2026, a layouts folder, a fresh
// store with the servers registered and their fault rules, the leak check,
// and a small company: three bank accounts of the plan (5, 15 and 51, so
// that a list holding 5 can be told from one holding 15 or 51), two
// branches of which the user (3) may use only the first, and treasury
// entries around March 2026.
//
//   class MeuTeste : public AmbienteSaldos {};
//   TEST_F(MeuTeste, Algo) {
//     PedidoSaldos pedido(16, u"saldos.txt");
//     ... relatorio.BancosConsolidado(...) ...
//     const Linhas linhas = LinhasDeDados(Relatorio("saldos.txt"));
//   }
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "brastiel/tests/PastaRelatorios.h"
#include "data/tests/TesteSemVazamentos.h"
#include "servers/Falhas.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/fixtures/FixtureContasBancarias.h"
#include "servers/fixtures/FixtureMestres.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "servers/interfaces/RegistrosPlano.h"
#include "servers/store/TextoCampo.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/Clock.h"
#include "win32/Registry.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

inline constexpr char EMPRESA_SALDOS[] = "EMP01";
inline constexpr LONGLONG REAIS = 10000;  // CY units of one real

inline WORD D(WORD dia, WORD mes, WORD ano = 2026) { return DataCompacta(dia, mes, ano); }

// The request of a report of the company by user 3; frees its texts.
struct PedidoSaldos {
  PedidoSaldos(BYTE codigo, std::u16string_view arquivo)
  {
    reg.cCodigoRelatorio = codigo;
    reg.iUsuario = 3;
    reg.lNumeroSessao = 77;
    reg.iDataInicial = D(1, 3);
    reg.iDataFinal = D(31, 3);
    reg.cTipoPeriodo = 'D';
    reg.bsArquivo.Guarda(SysAllocStringLen(arquivo.data(), static_cast<UINT>(arquivo.size())));
    reg.bsRazaoSocial.Guarda(SysAllocString(u"Empresa Ltda"));
    reg.bsEmpresa.Guarda(SysAllocString(u"EMP01"));
  }
  ~PedidoSaldos() { LiberaTextos(reg); }
  PedidoSaldos(const PedidoSaldos&) = delete;
  PedidoSaldos& operator=(const PedidoSaldos&) = delete;

  // Replaces the account list.
  void Contas(const char16_t* contas)
  {
    reg.bsContas.Libera();
    reg.bsContas.Guarda(SysAllocString(contas));
  }

  REG_VEDROLPS reg{};
};

// The reports folder no longer configured.
inline void EsquecePastaRelatorios()
{
  HKEY chave = nullptr;
  if (RegOpenKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", &chave) != ERROR_SUCCESS)
    return;
  RegDeleteValueA(chave, "Relatorios");
  RegCloseKey(chave);
}

// The cells of a report-line file's data lines ("D|a|b|" gives {"a", "b"}),
// without the blank line the builder writes before the first.
using Linhas = std::vector<std::vector<std::string>>;
inline Linhas LinhasDeDados(const std::string& arquivo)
{
  Linhas linhas;
  std::size_t inicio = 0;
  while (inicio < arquivo.size()) {
    std::size_t fim = arquivo.find("\r\n", inicio);
    if (fim == std::string::npos)
      fim = arquivo.size();
    const std::string_view linha(arquivo.data() + inicio, fim - inicio);
    inicio = fim + 2;
    if (!linha.starts_with("D|"))
      continue;
    std::vector<std::string> celulas;
    std::size_t celula = 2;
    while (celula < linha.size()) {
      const std::size_t barra = linha.find('|', celula);
      celulas.emplace_back(linha.substr(celula, barra == std::string_view::npos ? std::string_view::npos
                                                                                 : barra - celula));
      if (barra == std::string_view::npos)
        break;
      celula = barra + 1;
    }
    const bool vazia = std::all_of(celulas.begin(), celulas.end(), [](const std::string& c) { return c.empty(); });
    if (!(linhas.empty() && vazia))
      linhas.push_back(std::move(celulas));
  }
  return linhas;
}

class AmbienteSaldos : public TesteSemVazamentos {
 protected:
  AmbienteSaldos() : m_leiautes("TRAVESSOL_LEIAUTES", (m_pasta.Raiz() + "/leiautes").c_str())
  {
    ApontaPastaRelatorios(m_pasta);
  }

  void SetUp() override
  {
    TesteSemVazamentos::SetUp();
    Empresa();
  }

  // A layout file of `codigo` with the given "campo=" lines.
  void Leiaute(const std::string& codigo, const std::string& campos) const
  {
    m_pasta.CriaArquivo("leiautes/" + codigo + ".lay", "titulo=Saldos\nperiodo=1\n" + campos);
  }

  // The demo company of `tamanho` in the store, and the server's "today"
  // the demo's (30/11/2026 at noon), whatever the machine's date.
  void GeraDemoNoSeuDia(TamanhoDemo tamanho) const
  {
    GeraDemo(Caminho(), tamanho);
    const std::time_t agora = std::time(nullptr);
    std::tm local{};
    localtime_r(&agora, &local);
    char real[32];
    std::strftime(real, sizeof real, "%d/%m/%Y;%H:%M:%S", &local);
    const std::string hoje = std::string("1;30/11/2026;12:00:00:0;") + real + ":0";
    HKEY chave = nullptr;
    RegCreateKeyA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment", &chave);
    RegSetValueExA(chave, "QV_DATETIME", 0, REG_SZ, reinterpret_cast<const BYTE*>(hoje.c_str()),
                   static_cast<DWORD>(hoje.size() + 1));
    RegCloseKey(chave);
  }

  const std::string& Caminho() const { return m_armazem.Caminho(); }
  std::string Relatorio(const std::string& nome) const { return m_pasta.LeArquivo("c/Relatorios/" + nome); }
  bool Gerado(const std::string& nome) const { return m_pasta.Existe("c/Relatorios/" + nome); }

  // A bank account of the plan (flag 1: the banks of the plan's lists).
  static _RegContaPS ContaDoBanco(LONG numero, std::string_view classificacao, std::string_view chave,
                                  std::string_view nome)
  {
    _RegContaPS conta = NovaConta(numero, classificacao, nome, CONTA_ANALITICA);
    conta.numeroReferencia = 0;  // no parent
    PoeTexto(conta.chave, chave);
    conta.flags[1] = 'S';
    return conta;
  }

  static _REG_BANCO_ps Banco(std::string_view nome, std::string_view numeroConta, std::string_view agencia,
                             LONGLONG saldo, LONGLONG limite)
  {
    _REG_BANCO_ps banco = NovaContaBancaria("", nome, saldo * REAIS);
    PoeTexto(banco.descricao, nome);
    PoeTexto(banco.numeroConta, numeroConta);
    PoeTexto(banco.agencia, agencia);
    banco.valor8.int64 = limite * REAIS;
    banco.dataInicio = D(1, 1);
    return banco;
  }

  // An entry of `valor` reais available on `data`: into `entrada`, out of
  // `saida` (0: none).
  static tagREG_TESOURARIAPS Lancamento(LONG numero, WORD entrada, WORD saida, WORD data, LONGLONG valor)
  {
    tagREG_TESOURARIAPS lancamento = NovoLancamento(numero, data, 1, valor * REAIS);
    lancamento.contaEntrada = entrada;
    lancamento.contaSaida = saida;
    lancamento.dataDisponibilidade = data;
    lancamento.dataVencimento = data;
    lancamento.filial = 1;
    return lancamento;
  }

  // Banks 5 (branch 1), 15 (branch 2, not the user's) and 51 (branch
  // 1200, beyond the user's table); entries before, in and after March.
  void Empresa() const
  {
    {
      FixtureCadastro plano(Caminho(), EMPRESA_SALDOS);
      plano.Conta(PLANO_CONTABIL, ContaDoBanco(5, "1.1.05", "BCO5", "Banco Cinco"));
      plano.Conta(PLANO_CONTABIL, ContaDoBanco(15, "1.1.15", "BCO15", "Banco Quinze"));
      plano.Conta(PLANO_CONTABIL, ContaDoBanco(51, "1.1.51", "BCO51", "Banco Cinquenta e Um"));
    }
    {
      FixtureContasBancarias bancos(Caminho(), EMPRESA_SALDOS);
      const WORD matriz[] = {1};
      const WORD norte[] = {2};
      const WORD distante[] = {1200};
      bancos.Conta(5, Banco("Banco Cinco", "1234-5", "0001", 1000, 500), matriz);
      bancos.Conta(15, Banco("Banco Quinze", "9876-0", "0002", 2000, 300), norte);
      bancos.Conta(51, Banco("Banco Cinquenta e Um", "", "", 0, 70), distante);
    }
    {
      FixtureMestres mestres(Caminho(), EMPRESA_SALDOS);
      const WORD ativas[] = {1};
      mestres.Usuario(3, NovoUsuario("Contador", "contador@empresa.com.br"), NovasFiliaisAtivas(ativas));
      mestres.Historico(7, NovoHistorico("Depósito *", "DEP"));
    }
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    fixture.Filial(1, "Matriz");
    fixture.Filial(2, "Filial Norte");
    fixture.Lancamento(Lancamento(1, 5, 0, D(5, 2), 100));
    tagREG_TESOURARIAPS deposito = Lancamento(2, 5, 0, D(10, 3), 250);
    deposito.historico = 7;
    deposito.complemento = 1;
    PoeTexto(deposito.numeroDocumento, "DEP 0002");
    fixture.Lancamento(deposito, "NF 1234\r\nde Alfa");
    fixture.Lancamento(Lancamento(3, 0, 5, D(15, 3), 80));
    fixture.Lancamento(Lancamento(4, 15, 5, D(20, 3), 300));
    fixture.Lancamento(Lancamento(5, 51, 0, D(12, 3), 40));
    fixture.Lancamento(Lancamento(6, 0, 15, D(5, 4), 50));
  }

  TemporaryRegistry m_registro;
  RelogioVirtual m_relogio{SYSTEMTIME{2026, 4, 0, 15, 10, 0, 0, 0}};
  PastaTemporaria m_pasta;
  VariavelAmbiente m_leiautes;
  ArmazemTemporario m_armazem;
  EscopoFalhas m_falhas;
};
