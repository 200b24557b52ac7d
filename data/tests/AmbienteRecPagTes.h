// The environment of the CRecPagTes tests: a private registry, a virtual
// clock, the event log and error reports caught, a fresh store named by
// TRAVESSOL_DADOS with the servers registered, the servers' fault rules and
// call log (EscopoFalhas), and the live counts of task memory, BSTRs and
// handles taken at the start so a test can tell that nothing leaked.
//
//   class MeuTeste : public AmbienteRecPagTes {};
//   TEST_F(MeuTeste, Algo) {
//     Grava([](Fixture& f) { f.Titulo(NovoTitulo(1, 'R', DataCompacta(2, 1, 2026), 1000)); });
//     {
//       CRecPagTes recPag;
//       recPag.Inicializa(kEmpresa, 1, 0);
//       ...
//     }
//     ExpectSemVazamentos();
//   }
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "com/Handles.h"
#include "com/MemoriaTarefa.h"
#include "com/OleAuto.h"
#include "pelmora/QVTrataErro.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/Falhas.h"
#include "servers/fixtures/Fixture.h"
#include "servers/Servidores.h"
#include "win32/Clock.h"
#include "win32/EventLog.h"
#include "win32/TemporaryRegistry.h"

inline constexpr char kEmpresa[] = "EMPRESA";

class AmbienteRecPagTes : public ::testing::Test {
 protected:
  AmbienteRecPagTes()
      : pasta_(std::filesystem::temp_directory_path() /
               ("recpagtes-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
  {
    std::filesystem::create_directories(pasta_);
    caminho_ = (pasta_ / "dados.db").string();
    EXPECT_TRUE(Armazem(caminho_, ModoArmazem::Criacao).Aberto());  // the servers only open a store
    ::setenv("TRAVESSOL_DADOS", caminho_.c_str(), 1);
    RegistraServidores();
  }
  ~AmbienteRecPagTes() override
  {
    ::unsetenv("TRAVESSOL_DADOS");
    std::filesystem::remove_all(pasta_);
  }

  // Writes records into the store (committed when `grava` returns).
  void Grava(const std::function<void(Fixture&)>& grava)
  {
    Fixture fixture(caminho_, kEmpresa);
    grava(fixture);
    ASSERT_TRUE(fixture.Conclui());
  }

  std::vector<RelatoErro> Relatos() const { return erros_.Relatos(); }
  int Chamadas(std::string_view servidor, std::string_view metodo) const
  {
    return falhas_->ContaChamadas(servidor, metodo);
  }
  Falhas* Regras() const { return falhas_.operator->(); }

  // Task memory, BSTRs and handles are back where the test started.
  void ExpectSemVazamentos() const
  {
    EXPECT_EQ(BlocosTarefaVivos(), blocos_);
    EXPECT_EQ(BstrsVivos(), bstrs_);
    EXPECT_EQ(TabelaHandles::Vivos(), handles_);
  }

 private:
  TemporaryRegistry registro_;
  RelogioVirtual relogio_{SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0}};
  GravadorEventos eventos_;
  GravadorErros erros_;
  std::filesystem::path pasta_;
  std::string caminho_;
  EscopoFalhas falhas_;
  const LONG blocos_ = BlocosTarefaVivos();
  const LONG bstrs_ = BstrsVivos();
  const LONG handles_ = TabelaHandles::Vivos();
};
