// Leiaute: what the report builder shows of one report code: the title,
// whether the period and the filter summary are listed, and the chosen
// fields in order with caption, width, alignment and total flag. A layout
// comes from a file in the folder named by TRAVESSOL_LEIAUTES, else from the
// built-in table (LeiautesPadrao.h).
//
// Layout file: CP1252 text, one "key=value" per line, blank lines and lines
// starting with '#' ignored, CR LF or LF:
//
//   titulo=Cadastro de Clientes e Fornecedores
//   periodo=1                          0 or 1 (default 0)
//   filtros=1                          0 or 1 (default 0)
//   campo=102|Razão Social|52|E        field|caption|width|E, C or D[|T]
//   campo=201|Saldo|16|D|T             T: the column is totalled
//
// Fields are listed in the order shown; each field once. A layout file is a
// regular file of at most TAMANHO_MAXIMO_ARQUIVO_LEIAUTE bytes choosing at
// most MAXIMO_CAMPOS_LEIAUTE fields, in Windows-1252 (a UTF-8 file, marked by
// its BOM, is refused). A file that breaks these rules is refused with the
// reason in words, naming the file and the line, in the event log (source
// "Brastiel").
//
//   Leiaute leiaute;
//   HRESULT hr = CarregaLeiaute("ZR", "PZR", "", leiaute);  // negative: none
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win32/HResult.h"
#include "win32/LastError.h"
#include "win32/WinTypes.h"

struct CampoLeiaute {
  WORD campo = 0;
  std::string titulo;
  WORD largura = 0;
  char alinhamento = 'E';  // 'E', 'C' or 'D'
  bool totaliza = false;
};

struct Leiaute {
  std::string titulo;
  bool periodo = false;
  bool filtros = false;
  std::vector<CampoLeiaute> campos;

  // The field's entry; null when the layout does not choose it.
  const CampoLeiaute* Campo(WORD campo) const;
};

// The longest caption a layout may give (the display record holds 255 bytes
// with the terminator).
constexpr std::size_t TAMANHO_MAXIMO_TITULO = 254;

// The longest layout file read, and the most fields a layout may choose: no
// real layout comes near either.
constexpr std::size_t TAMANHO_MAXIMO_ARQUIVO_LEIAUTE = 1024 * 1024;
constexpr std::size_t MAXIMO_CAMPOS_LEIAUTE = 2000;

// Why a layout text was refused: the line (from 1; 0 for the whole text)
// and the reason in words.
struct FalhaLeiaute {
  int linha = 0;
  std::string motivo;
};

// Reads a layout file's text; nothing when it is refused, with why in
// `falha`.
std::optional<Leiaute> LeLeiaute(std::string_view texto, FalhaLeiaute* falha = nullptr);

// True for a name that may stand inside a file name: not empty, no path
// separator, no leading '.', no "..", no control byte.
bool EhNomeSimples(std::string_view nome);

// The file name stem of the layout used when a report passes no code; it has
// no built-in layout.
constexpr std::string_view NOME_LEIAUTE_SEM_CODIGO = "PADRAO";

// The layout of a report code of a module: "<CODE>@<modelo>.lay", then
// "<CODE>.lay" in the TRAVESSOL_LEIAUTES folder, then the built-in table.
// An empty code reads "PADRAO@<modelo>.lay" or "PADRAO.lay" only.
// E_INVALIDARG for a code or model that is not a bare name; E_FAIL for an
// unknown module or code; ERRO_ARQUIVO_LEIAUTE for a layout file that is
// there but cannot be used (not a regular file, unreadable, too large, not
// Windows-1252, a bad line), the reason going to the event log.
constexpr HRESULT ERRO_ARQUIVO_LEIAUTE = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
HRESULT CarregaLeiaute(std::string_view modulo, std::string_view codigo, std::string_view modelo, Leiaute& leiaute);
