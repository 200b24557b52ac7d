// The due-date rule of a customer or supplier (CQVCalculaVencimentoDados)
// and its application to a base date (CQVCalculaVencimento): a number of
// days after the base date, or a weekday, or up to four fixed days of the
// month, then, with shift 'A' or 'P', the nearest business day before or
// after it in the branch's holiday calendar (CFeriados).
//
// Days are counted on the calendar (compact dates), never in seconds, so
// the result does not depend on the time zone or its daylight saving.
//
//   CQVCalculaVencimentoDados regra(ImagemCFRT{std::span<const BYTE, TAMANHO_CFRT>(bytes, TAMANHO_CFRT)});
//   CQVCalculaVencimento calculo;
//   calculo.Inicializa("EMPRESA", 1, 0);
//   calculo.SetChaveFeriados(2);
//   WORD vencimento = calculo.Calcula(regra, emissao);
#pragma once

#include <cstddef>
#include <span>

#include "framework/CFeriados.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

// The bytes of a customer/supplier record (QVCFRT, 2,820 bytes): the rule
// is its shift at 80, fixed days at 2060 to 2065, weekday at 2066, 'S' at
// 2067 for "next" and days at 2709.
constexpr std::size_t TAMANHO_CFRT = 2820;
struct ImagemCFRT {
  std::span<const BYTE, TAMANHO_CFRT> bytes;
};

// The bytes of the second layout: fixed days at 144 to 149 and weekday at
// 150. Fewer than 151 bytes give an empty rule.
constexpr std::size_t TAMANHO_MINIMO_DIAS_FIXOS = 151;
struct ImagemDiasFixos {
  std::span<const BYTE> bytes;
};

class CQVCalculaVencimentoDados {
 public:
  CQVCalculaVencimentoDados() = default;
  explicit CQVCalculaVencimentoDados(ImagemCFRT cfrt) { SetDados(cfrt); }
  explicit CQVCalculaVencimentoDados(ImagemDiasFixos registro) { SetDados(registro); }
  CQVCalculaVencimentoDados(const CQVCalculaVencimentoDados&) = default;
  CQVCalculaVencimentoDados& operator=(const CQVCalculaVencimentoDados&) = default;
  CQVCalculaVencimentoDados& operator=(ImagemCFRT cfrt)
  {
    SetDados(cfrt);
    return *this;
  }
  CQVCalculaVencimentoDados& operator=(ImagemDiasFixos registro)
  {
    SetDados(registro);
    return *this;
  }
  virtual ~CQVCalculaVencimentoDados() = default;

  void SetDados(ImagemCFRT cfrt);
  void SetDados(ImagemDiasFixos registro);
  void Limpa();

  char deslocamento = 0;     // 'A' earlier business day, 'P' later, else none
  BYTE diasFixos[6] = {};    // days of the month, zero-padded; the first four count
  signed char diaSemana = 0; // 1 (Sunday) to 7 (Saturday); 0 none
  signed char dias = 0;      // days after the base date
  BYTE proximo = 0;          // 1: the following occurrence
};

class CQVCalculaVencimento {
 public:
  CQVCalculaVencimento() = default;
  CQVCalculaVencimento(const CQVCalculaVencimento&) = delete;
  CQVCalculaVencimento& operator=(const CQVCalculaVencimento&) = delete;
  virtual ~CQVCalculaVencimento() = default;

  // Keeps the server text, company and connection; the calendars load
  // again on the next shift. Answers 0.
  int Inicializa(const char* servidor, WORD empresa, DWORD conexao);
  void SetChaveFeriados(WORD filial) { m_chaveFeriados = filial; }
  WORD SetOpcoesFeriados(BYTE usaFeriados, BYTE sabadoUtil, WORD diasUteis);
  // Initialises the calendars by branch once, when holidays are used.
  void CarregaFeriados();
  // The due date as a compact date; 0 when the base date is empty or the
  // due date falls outside the compact-date range. When the calendars
  // cannot be initialised the due date is returned without the shift.
  WORD Calcula(const CQVCalculaVencimentoDados& regra, WORD dataBase);

 private:
  CString m_servidor;
  WORD m_empresa = 0;
  DWORD m_conexao = 0;
  WORD m_chaveFeriados = 0;
  CFeriados m_feriados;
  BYTE m_carregado = 0;
  BYTE m_usaFeriados = 1;
  BYTE m_sabadoUtil = 0;
  WORD m_diasUteis = 0;
};
