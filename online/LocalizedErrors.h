#pragma once
// The Spanish texts a player sees when a back-end call fails, and the mapping of a back-end
// error record to one of them. Screens compare the returned text with these fields by value.

#include <string>

#include "platform/backend/BackendError.h"

namespace veredicto {

class LocalizedErrors {
  public:
    static inline const std::string USERNOTFOUND = "Usuario o correo no existen.";
    static inline const std::string EMAILNOTAVAILABLE = "Este correo ya está asociado a una cuenta.";
    static inline const std::string USERNAMENOTAVAILABLE =
        "Este nombre de usuario ya está asociado a una cuenta, intenta uno diferente.";
    static inline const std::string NAMENOTAVAILABLE = "Este nombre ya está ocupado, elige uno diferente.";
    static inline const std::string INVALIDPARAMETERS = "Correo o contraseña incorrectas.";
    static inline const std::string INVALIDEMAILPASSWORD = "Correo o contraseña incorrectas.";
    static inline const std::string INVALIDEMAILUSERNAME = "Correo y nombre de usuario inválidos.";
    static inline const std::string INVALIDEMAILUSERNAMEPASSWORD =
        "Correo, nombre de usuario y contraseña inválidas.";
    // A malformed address...
    static inline const std::string INVALIDEMAILADRESS = "Cuenta de correo no válida.";
    static inline const std::string INVALIDUSERNAME = "Nombre de usuario inválido o ya utilizado.";
    static inline const std::string INVALIDUSERNAMEPASSWORD =
        "Password inválido y nombre de usuario ya utilizado o inválido.";
    static inline const std::string INVALIDPASSWORD = "Password inválido";
    // ...and an address no account uses.
    static inline const std::string INVALIDEMAILADDRESS = "Cuenta de correo no encontrada.";
    static inline const std::string DEVICEALREADYLINKED = "Este dispositivo ya está vinculado a otra cuenta de PlayFab";
    static inline const std::string NOHAYTORNEOACTUAL = "El torneo ya terminó.";
    static inline const std::string ERRORSERVIDOR =
        "Ocurrió un error al procesar tu solicitud. Intenta nuevamente más tarde.";
    static inline const std::string GRUPOEXPIRADOINEXISTENTE =
        "El grupo al que intentaste unirte ya no está disponible o no existe.";
    static inline const std::string ERRORARCHIVO = "Ocurrió un error al recuperar los puntajes de tu grupo";
    static inline const std::string NOMBREGRUPOTOMADO = "Este nombre ya existe, elige un nuevo nombre.";
    static inline const std::string CARACTERINVALIDOGRUPO = "Los grupos no pueden tener el caracter especial '-'";
    static inline const std::string ERRORCARGAARCHIVO = "Ocurrió un error al subir tu puntaje.";
    static inline const std::string REMATCHYASOLICITADO = "Ya se ha solicitado un rematch para la reta";
    static inline const std::string NOESDUENO = "Sólo puedes cerrar las retas que hayas creado.";
    static inline const std::string VICTORIASTOTALESYACALCULADAS = "Las victorias totales ya han sido calculadas";
    static inline const std::string DURACIONNEGATIVA = "La duración de la partida no puede ser negativa";
    static inline const std::string ERROR_BORRADO_ARCHIVOS = "Error al borrar los archivos anteriores";
    static inline const std::string ERROR_GRUPO_LLENO_1V1 =
        "Este grupo de 1v1 ya tiene dos jugadores, no puedes unirte.";

    // The text for a failed call: by the message's known phrases, then, for invalid input, by
    // which fields the details name; anything else is the back-end's own message.
    static std::string GetLocalizedError(const BackendError& error);
};

}  // namespace veredicto
