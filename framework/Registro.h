// Where the suite keeps its settings and folders in the registry, and the
// readers of those folders and of each product's installation folder.
//
// HKEY_LOCAL_MACHINE "SOFTWARE\Travessol\" holds the shared folders
// ("Mensagens", "Relatorios", "Ajuda", "Cadastros", "Imagens"); one subkey per
// product name holds its "Path" (and "QVIndice" under "Sarvo Empresarial");
// "Empresas\<company>" holds the company's folders, one value per product
// code. Every folder handed out ends with a backslash unless it is empty.
// The product table is in framework/Produtos.h, the path texts in
// framework/Caminhos.h.
//
//   char pasta[MAX_PATH];
//   if (GetDiretorioRelatorios(pasta) == ERRO_PASTA_NAO_REGISTRADA) ...
//   CString mensagens = GetPathMensagens();    // "" when not registered
#pragma once

#include "mfc/CString.h"
#include "win32/WinTypes.h"

// A key, a value or a product that is not registered.
constexpr int ERRO_PASTA_NAO_REGISTRADA = 16217;

// Under HKEY_LOCAL_MACHINE.
inline constexpr char CHAVE_TRAVESSOL[] = "SOFTWARE\\Travessol\\";
inline constexpr char CHAVE_EMPRESAS[] = "Empresas";
// Under "Software\Travessol\" of the key class (either root).
inline constexpr char SUBCHAVE_PRODUTO_BASE[] = "Sarvo Empresarial";

// Readers into a caller's buffer of MAX_PATH (260) chars: the buffer is
// emptied first and stays empty on failure; a folder that does not fit in it
// fails too. 0 or ERRO_PASTA_NAO_REGISTRADA.
int GetDiretorioMensagens(char* destino);
int GetDiretorioRelatorios(char* destino);
int GetDiretorioAjuda(char* destino);

// Readers into a CString, emptied first. 0 or ERRO_PASTA_NAO_REGISTRADA.
int LePathMensagens(CString& caminho);
int LePathRelatorios(CString& caminho);
int LePathAjuda(CString& caminho);
int LePathCadastros(CString& caminho);
// "Cadastros"; empty on failure.
CString GetDiretorioCadastros();

// The value `nomeValor` of "Empresas\<empresa>"; FALSE when missing.
BOOL LePathEmpresa(const char* nomeValor, const char* empresa, CString& caminho);

// "Path" of the product whose code is `codigo` (any case). An unknown code
// fails without reading the registry. LePathModulo copies into a buffer of
// MAX_PATH chars.
int LePathProduto(const char* codigo, CString& caminho);
int LePathModulo(const char* codigo, char* destino);

// "QVIndice" of the base product.
int LePathIndice(CString& caminho);
CString GetPathIndice();

// Any value of "Software\Travessol\"; empty when missing.
CString GetPastaBase(const char* nomeValor);
CString GetPathMensagens();
CString GetPathRelatorios();
CString GetPathAjuda();
CString GetPathCadastros();
CString GetPathImagens();

// "Path" of the product of that row; empty when missing.
CString GetPathModulo(int linha);
// The company's folder for the product of that row; empty when missing.
CString GetPathEmpresa(int linha, const char* empresa);
