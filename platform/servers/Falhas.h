// Fault injection and call log of the calls made on the suite's server
// stand-ins. (Creations are scripted per class by RoteiroCriacao of
// com/FabricaClasses.h.)
//
// The servers are called inside the code under test, so the rules and the
// log live in one process-wide controller that the servers ask before each
// call. A test scopes its rules with EscopoFalhas, which starts and ends with
// a clean controller.
//
//   EscopoFalhas falhas;
//   falhas->IndisponivelNasChamadas(SERVIDOR_RECPAG, 2);    // 0x800706BA twice
//   falhas->FalhaNaChamada(SERVIDOR_TESOURARIA, "BuscaRecibo", E_FAIL);
//   ... run the code under test ...
//   EXPECT_EQ(falhas->ContaChamadas(SERVIDOR_RECPAG, "BuscaValores"), 1);
//
// Outside tests, TRAVESSOL_REGISTRO_CHAMADAS names a file to which every
// call of the process is appended as one line, "servidor metodo argumentos"
// (read once, when the process first asks; unset: no file).
#pragma once

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "win32/HResult.h"
#include "win32/WinTypes.h"

inline constexpr std::string_view SERVIDOR_RECPAG = "RecPag";
inline constexpr std::string_view SERVIDOR_TESOURARIA = "Tesouraria";

// One call as the log keeps it: server, method and its key arguments
// ("mesAno=1935 numero=42").
struct ChamadaServidor {
  std::string servidor;
  std::string metodo;
  std::string argumentos;

  friend bool operator==(const ChamadaServidor&, const ChamadaServidor&) = default;
};

class Falhas {
 public:
  // A rule that holds until the controller is cleared.
  static constexpr int SEMPRE = -1;

  static Falhas& DoProcesso();

  // Appends every later call to the file (empty: no file). Answers false
  // when it cannot be opened.
  bool RegistraEmArquivo(const std::string& caminho);

  // The next `vezes` calls of any method of the server answer 0x800706BA.
  void IndisponivelNasChamadas(std::string_view servidor, int vezes);
  // The next `vezes` calls of the named method answer `resultado`.
  void FalhaNaChamada(std::string_view servidor, std::string_view metodo, HRESULT resultado, int vezes = SEMPRE);

  // Calls are logged only while the log is on (a large store would fill it).
  void LigaRegistro(bool ligado);
  std::vector<ChamadaServidor> Chamadas() const;
  int ContaChamadas(std::string_view servidor, std::string_view metodo) const;

  // Drops every rule and the log, and turns the log off.
  void Limpa();

  // Asked by the servers: S_OK to go on, or the result to answer.
  HRESULT AntesDaChamada(std::string_view servidor, std::string_view metodo, std::string argumentos);
  // Whether AntesDaChamada has anything to do (a rule, the log or its
  // file): the servers skip it, and the call's arguments, when not.
  bool Ativo() const { return ativo_.load(std::memory_order_acquire); }

 private:
  struct Regra {
    HRESULT resultado;
    int vezes;
  };
  // Answers the rule's result and spends one of its times, or S_OK.
  static HRESULT Aplica(std::map<std::string, Regra, std::less<>>& regras, const std::string& chave);
  // After each change of the rules, the log or its file; under mutex_.
  void AtualizaAtivo() { ativo_.store(arquivo_ || registrando_ || !chamadas_.empty(), std::memory_order_release); }

  struct FechaArquivo {
    void operator()(std::FILE* arquivo) const { std::fclose(arquivo); }
  };

  mutable std::mutex mutex_;
  std::unique_ptr<std::FILE, FechaArquivo> arquivo_;
  std::map<std::string, Regra, std::less<>> chamadas_;  // by server, or server + "::" + method
  bool registrando_ = false;
  std::vector<ChamadaServidor> registro_;
  std::atomic<bool> ativo_ = false;
};

// Clears the controller and turns the log on; clears it again at the end.
class EscopoFalhas {
 public:
  EscopoFalhas();
  ~EscopoFalhas();
  EscopoFalhas(const EscopoFalhas&) = delete;
  EscopoFalhas& operator=(const EscopoFalhas&) = delete;

  Falhas* operator->() const { return &Falhas::DoProcesso(); }
};
