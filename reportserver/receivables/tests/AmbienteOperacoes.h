// Test support of the substitutions, compensations and customer credits
// reports: a private registry with the reports folder, a fresh store with
// the servers registered, their fault rules and call log, the leak check;
// a small company written into the store; a request that owns its texts;
// the report server run as a real process over the same store.
//
//   class MeuTeste : public AmbienteOperacoes {};
//   TEST_F(MeuTeste, Algo) {
//     GravaEmpresa();
//     Pedido pedido(26, "sbt.txt");
//     CRelSubstituicoes relatorio;
//     relatorio.Inicializa(EMPRESA_TESTE, 1, 7);
//     ASSERT_EQ(relatorio.Substituicoes(&pedido.reg), S_OK);
//     ... Relatorio("sbt.txt") ...
//   }
#pragma once

#include <string>
#include <string_view>

#include "reportserver/receivables/tests/AmbienteCadastroCFRT.h"
#include "reportserver/receivables/tests/VedrolLocal.h"
#include "win32/CodePage.h"

// The company of these tests, in 2026 (its default period is November):
//   customers Alfa (110) and Beta (120), supplier Zeta (210), branch 1;
//   substitutions: 3, Zeta's payable 1 (1.000,00, 05/02) replaced by 2 and 3
//     (600,00 and 400,00, 10/03); 5, Alfa's receivable 4 (900,00, 15/04)
//     replaced by 5 (900,00, 20/04), which 8 replaced in turn by 6 and 7
//     (450,00 each, 02/06);
//   compensations: 12 on 10/05, Zeta's payable 21 (1.500,00) against its
//     receivable 22 (800,00) by 800,00; 1 on 20/06, Beta's payable 23
//     (300,00) against its receivable 24 (300,00); 7 on 25/06, Beta's
//     payable 25 against its receivable 26, both not to be compensated
//     (byte 445 'N');
//   Alfa's credits: 1 of 100,00 (01/03) used by 30,00 on receivable 31 and
//     by 50,00 on receivable 32; 2 of 40,00 (15/03) unused; its open
//     receivables 31 (200,00), 32 (120,00), 33 (500,00, history "Venda *N"
//     with "NF 77") and a settled one 34; a cheque of 250,00 (15/10) whose
//     entry paid 33.
void GravaEmpresaOperacoes(const std::string& caminho);
// `quantidade` receivables of Alfa issued on 02/01/2026, without
// occurrences: titles a report reads before any of the operations.
void GravaTitulosSemOcorrencias(const std::string& caminho, LONG quantidade);

inline constexpr LONG ALFA = 110;
inline constexpr LONG BETA = 120;
inline constexpr LONG ZETA = 210;

inline WORD D(WORD dia, WORD mes) { return DataCompacta(dia, mes, 2026); }

// A request for a report code and output file, with the company and the
// period of 2026 up to November; frees its texts.
struct Pedido {
  Pedido(BYTE codigo, const char* arquivo)
  {
    reg.cCodigoRelatorio = codigo;
    reg.iUsuario = 1;
    reg.lNumeroSessao = 7;
    reg.iDataInicial = D(1, 1);
    reg.iDataFinal = D(30, 11);
    Texto(reg.bsEmpresa, EMPRESA_TESTE);
    Texto(reg.bsArquivo, arquivo);
    Texto(reg.bsRazaoSocial, "Empresa Ltda");
  }
  ~Pedido() { LiberaTextos(reg); }
  Pedido(const Pedido&) = delete;
  Pedido& operator=(const Pedido&) = delete;

  // Puts a CP1252 text into a slot of the request.
  static void Texto(BstrSlot& slot, std::string_view texto)
  {
    const std::u16string largo = Cp1252ParaUtf16(texto);
    slot.Guarda(SysAllocStringLen(largo.data(), static_cast<UINT>(largo.size())));
  }

  REG_VEDROLPS reg{};
};

class AmbienteOperacoes : public TesteSemVazamentos {
 protected:
  AmbienteOperacoes() { ApontaPastaRelatorios(m_pasta); }

  void GravaEmpresa() const { GravaEmpresaOperacoes(m_armazem.Caminho()); }
  const std::string& Caminho() const { return m_armazem.Caminho(); }
  std::string Relatorio(const std::string& arquivo) const { return m_pasta.LeArquivo("c/Relatorios/" + arquivo); }
  bool Gerado(const std::string& arquivo) const { return m_pasta.Existe("c/Relatorios/" + arquivo); }

  // The request answered by a VEDROL process of its own over this store.
  HRESULT PeloServidor(REG_VEDROLPS& pedido) const
  {
    VedrolLocal vedrol(m_pasta.Caminho() + "/soquetes");
    return vedrol.Iniciado() ? vedrol.GeraRelatorio(pedido) : E_FAIL;
  }

  TemporaryRegistry m_registro;
  RelogioVirtual m_relogio{SYSTEMTIME{2026, 11, 1, 30, 12, 0, 0, 0}};
  PastaTemporaria m_pasta;
  ArmazemTemporario m_armazem;
  EscopoFalhas m_falhas;
};
