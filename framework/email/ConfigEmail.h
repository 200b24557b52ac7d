// The settings with which the system sends e-mail, and their two stores:
// the settings file "carvenel.ini" of the base product's folder (file mode,
// store flag 1) or the current user's registry (store flag 0), where the
// account may come from an Outlook Express account.
//
//   CConfigEmail config = CarregaConfigEmail(nullptr, CONFIG_EMAIL_ARQUIVO);
//   if (TemConfigEmail(CONFIG_EMAIL_ARQUIVO)) ...
#pragma once

#include "mfc/CString.h"
#include "win32/WinTypes.h"

constexpr int CONFIG_EMAIL_REGISTRO = 0;
constexpr int CONFIG_EMAIL_ARQUIVO = 1;

// Authentication types.
constexpr int AUTENTICACAO_NENHUMA = 0;
constexpr int AUTENTICACAO_TEXTO = 1;
constexpr int AUTENTICACAO_BASE64 = 2;

class CConfigSmtp {
public:
  virtual ~CConfigSmtp() = default;

  const CString& GetServidor() const { return m_servidor; }
  void SetServidor(const char* servidor) { m_servidor = servidor; }
  int GetPorta() const { return m_porta; }
  // The system keeps 25; tests reach a server on a port of their own.
  void SetPorta(int porta) { m_porta = porta; }
  void SetAutenticacao(int tipo, const char* usuario, const char* senha);
  int GetTipoAutenticacao() const { return m_tipoAutenticacao; }
  const CString& GetUsuario() const { return m_usuario; }
  const CString& GetSenha() const { return m_senha; }
  BYTE GetConfirmacao() const { return m_confirmacao; }
  void SetConfirmacao(BYTE confirmacao) { m_confirmacao = confirmacao; }

private:
  CString m_servidor;
  int m_porta = 25;
  int m_tipoAutenticacao = AUTENTICACAO_NENHUMA;
  CString m_usuario;
  CString m_senha;
  BYTE m_confirmacao = 0;
};

class CConfigEmail {
public:
  virtual ~CConfigEmail() = default;

  const CString& GetEmail() const { return m_email; }
  void SetEmail(const char* email) { m_email = email; }
  const CString& GetNomeConta() const { return m_nomeConta; }
  void SetNomeConta(const char* nome) { m_nomeConta = nome; }
  CConfigSmtp& GetSmtp() { return m_smtp; }
  const CConfigSmtp& GetSmtp() const { return m_smtp; }

private:
  CString m_email;
  CString m_nomeConta;
  CConfigSmtp m_smtp;
};

// Converts an old "QVCFGEML.DAT" first, then reads the store. With an
// Outlook Express account in the registry, its key goes to `chaveConta`
// (room for 9 bytes) when given. Missing values give empty texts and zeros.
CConfigEmail CarregaConfigEmail(char* chaveConta, int modo);
// Writes the record into the store; `chaveConta` names the Outlook Express
// account (registry mode only) or is null.
void SalvaConfigEmail(const CConfigEmail& config, const char* chaveConta, int modo);
// Both the server and the sender address are set.
bool TemConfigEmail(int modo);

// The path of "carvenel.ini": the base product's folder and the name, or
// the name alone when the folder is unknown.
CString CaminhoConfigEmail();
